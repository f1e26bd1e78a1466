#!/usr/bin/env python3
"""Plays autoplay matches on several seeds and summarises how the arenas play.

Usage: tools/arena_stats.py [--binary build/tuning/gyro-arena] [--seeds 1 2 7] [--matches 20] [--content DIR]

For each seed it runs the headless autoplay with a fresh data folder and reads
its JSON lines; it prints one row per seed, one for all seeds, and one per arena.
"""
import argparse
import collections
import json
import os
import subprocess
import tempfile

TIME_UP = 149.0  # a match at or beyond this many seconds ran out of clock


def play(binary, content, seed, matches):
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run(
            [binary, "--headless", "--autoplay", "--matches", str(matches), "--seed", str(seed), "--json",
             "--data-dir", data, "--content", content],
            check=True, capture_output=True, text=True).stdout
    records = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
    return [r for r in records if not r.get("summary")]


def row(label, records):
    n = len(records)
    if not n:
        return f"{label:<10} (none)"
    secs = [r["game_seconds"] for r in records]
    places = sorted({r["player_place"] for r in records})
    return (f"{label:<10} n={n:<3} mean_s={sum(secs) / n:6.1f} min_s={min(secs):6.1f} max_s={max(secs):6.1f} "
            f"time_up={sum(s >= TIME_UP for s in secs) / n:4.0%} kills/match={sum(r['player_kills'] for r in records) / n:4.2f} "
            f"wins={sum(r['winner_is_player'] for r in records):<2} places={','.join(map(str, places))}")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--binary", default="build/tuning/gyro-arena")
    p.add_argument("--seeds", type=int, nargs="+", default=[1, 2, 7])
    p.add_argument("--matches", type=int, default=20)
    p.add_argument("--content", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                   help="folder holding assets/ and data/ (default: this working tree)")
    a = p.parse_args()
    everything = []
    for seed in a.seeds:
        records = play(a.binary, a.content, seed, a.matches)
        everything += records
        print(row(f"seed {seed}", records))
    print(row("all", everything))
    by_arena = collections.defaultdict(list)
    for r in everything:
        by_arena[r["arena"]].append(r)
    for arena in sorted(by_arena):
        print(row(arena, by_arena[arena]))


if __name__ == "__main__":
    main()
