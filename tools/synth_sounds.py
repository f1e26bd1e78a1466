#!/usr/bin/env python3
"""Writes the game's sound effects and music loops to assets/sounds/.

Everything is synthesised here from oscillators and envelopes, so the sounds are ours and
the output is the same on every run. Mono, 16-bit, 22 050 Hz keeps the files small.

    python3 tools/synth_sounds.py [output folder]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def square(phase):
    return 1.0 if (phase % 1.0) < 0.5 else -1.0


def triangle(phase):
    p = phase % 1.0
    return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p


def sine(phase):
    return math.sin(2.0 * math.pi * phase)


def note_hz(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


def envelope(t, length, attack=0.005, release=0.05):
    """Linear attack and release so notes never click at their ends."""
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(samples, start, length, freq_from, freq_to, wave_fn, volume, attack=0.005, release=0.05):
    n = int(length * RATE)
    phase = 0.0
    first = int(start * RATE)
    for i in range(n):
        t = i / RATE
        freq = freq_from + (freq_to - freq_from) * (i / max(1, n - 1))
        phase += freq / RATE
        k = first + i
        if k < len(samples):
            samples[k] += wave_fn(phase) * volume * envelope(t, length, attack, release)


def noise(samples, start, length, volume, seed, decay=8.0):
    rng = random.Random(seed)
    first = int(start * RATE)
    for i in range(int(length * RATE)):
        t = i / RATE
        k = first + i
        if k < len(samples):
            samples[k] += (rng.random() * 2 - 1) * volume * math.exp(-decay * t) * envelope(t, length, 0.001, 0.02)


def write(folder, name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = min(1.0, 0.9 / peak)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * gain)) * 32767)) for s in samples)
    with wave.open(os.path.join(folder, name), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def blank(seconds):
    return [0.0] * int(seconds * RATE)


def effects(folder):
    s = blank(0.08)
    tone(s, 0, 0.08, 1400, 900, triangle, 0.6, release=0.04)
    write(folder, "button_click.wav", s)

    s = blank(0.25)
    noise(s, 0, 0.25, 0.7, seed=1, decay=18)
    tone(s, 0, 0.2, 320, 90, square, 0.3)
    write(folder, "hit.wav", s)

    s = blank(0.6)
    noise(s, 0, 0.5, 0.6, seed=2, decay=6)
    tone(s, 0, 0.55, 220, 40, square, 0.4, release=0.2)
    write(folder, "kill.wav", s)

    s = blank(0.2)
    tone(s, 0, 0.1, note_hz(3), note_hz(3), square, 0.35)
    tone(s, 0.07, 0.13, note_hz(10), note_hz(10), square, 0.35)
    write(folder, "pickup.wav", s)

    s = blank(0.25)
    tone(s, 0, 0.25, note_hz(-2), note_hz(-2), sine, 0.7, release=0.1)
    write(folder, "countdown.wav", s)

    s = blank(1.2)
    for i, step in enumerate([0, 4, 7, 12]):
        tone(s, i * 0.15, 0.6 if i == 3 else 0.18, note_hz(step + 3), note_hz(step + 3), square, 0.3, release=0.1)
    write(folder, "win.wav", s)

    s = blank(1.2)
    for i, step in enumerate([7, 6, 5, 0]):
        tone(s, i * 0.22, 0.5 if i == 3 else 0.22, note_hz(step - 5), note_hz(step - 5), triangle, 0.5, release=0.1)
    write(folder, "lose.wav", s)

    s = blank(0.45)
    tone(s, 0, 0.12, note_hz(10), note_hz(10), square, 0.35)
    tone(s, 0.1, 0.35, note_hz(22), note_hz(22), square, 0.35, release=0.15)
    write(folder, "go.wav", s)

    s = blank(0.5)
    tone(s, 0, 0.45, 600, 70, triangle, 0.6, release=0.15)
    noise(s, 0, 0.2, 0.3, seed=3, decay=20)
    write(folder, "die.wav", s)

    s = blank(0.7)
    noise(s, 0, 0.7, 0.9, seed=4, decay=5)
    tone(s, 0, 0.4, 120, 35, sine, 0.8, release=0.2)
    write(folder, "mine.wav", s)

    s = blank(0.7)
    for i, step in enumerate([0, 7, 12, 19]):
        tone(s, i * 0.08, 0.4, note_hz(step - 2), note_hz(step - 2), sine, 0.35, release=0.2)
    write(folder, "revive.wav", s)

    s = blank(0.9)
    for i, step in enumerate([0, 4, 7, 12, 16]):
        tone(s, i * 0.1, 0.5 if i == 4 else 0.12, note_hz(step + 5), note_hz(step + 5), triangle, 0.4, release=0.1)
    write(folder, "rank_up.wav", s)

    s = blank(0.8)
    for i, step in enumerate([12, 7, 16, 19]):
        tone(s, i * 0.12, 0.35, note_hz(step), note_hz(step), sine, 0.3, release=0.15)
    tone(s, 0.1, 0.6, note_hz(24), note_hz(26), triangle, 0.12, release=0.3)
    write(folder, "new_skin.wav", s)

    s = blank(0.5)
    noise(s, 0, 0.3, 0.4, seed=5, decay=10)
    for i, step in enumerate([0, 5, 10]):
        tone(s, i * 0.07, 0.2, note_hz(step + 7), note_hz(step + 7), square, 0.25)
    write(folder, "multi_kill.wav", s)


def music(folder, name, bpm, chords, lead_pattern, bass_wave, lead_wave):
    """Four bars of one chord each; the loop is exact so it repeats without a seam."""
    beat = 60.0 / bpm
    bar = 4 * beat
    s = blank(bar * len(chords))
    for b, root in enumerate(chords):
        start = b * bar
        for q in range(4):  # bass on every beat, octave jump on the off-beats
            tone(s, start + q * beat, beat * 0.9, note_hz(root - 24), note_hz(root - 24), bass_wave, 0.35)
            tone(s, start + q * beat + beat / 2, beat * 0.4, note_hz(root - 12), note_hz(root - 12), bass_wave, 0.2)
        for e, step in enumerate(lead_pattern):  # eighth-note arpeggio over the chord
            if step is None:
                continue
            tone(s, start + e * beat / 2, beat * 0.45, note_hz(root + step), note_hz(root + step), lead_wave, 0.18)
        for q in range(4):  # hi-hat
            noise(s, start + q * beat + beat / 2, 0.05, 0.12, seed=b * 4 + q, decay=60)
    write(folder, name, s)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "sounds")
    os.makedirs(folder, exist_ok=True)
    effects(folder)
    # Battle: driving minor progression. Menu: calmer major one.
    music(folder, "music_battle.wav", 132, [0, -4, 3, -2], [0, 3, 7, 12, 7, 3, 0, 7], square, square)
    music(folder, "music_menu.wav", 100, [3, -2, 0, -4], [0, 4, 7, None, 12, 7, 4, None], triangle, triangle)


if __name__ == "__main__":
    main()
