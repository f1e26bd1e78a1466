/*
 * Play, playOnAwake and an expired delay all end in StartNow, which takes a mixer channel or
 * leaves _channel at -1 for silent playback. With a channel the mixer decides when the sound ends;
 * without one Update counts _elapsed up to the clip's length. The mixer reuses channels, so a
 * channel's chunk is compared with the clip's before it is reported as playing or halted.
 */
#include "platform/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

int MixVolume(float v) {
    // A one-shot's scaled volume can exceed 1, so 0.8 * 2 is clamped to MIX_MAX_VOLUME.
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_channel >= 0 && AudioDevice::IsOpen()) Mix_Volume(_channel, MixVolume(_volume));
}

bool AudioSource::isPlaying() const {
    if (!_playing) return false;
    if (_channel >= 0 && AudioDevice::IsOpen()) {
        // The channel may have finished, or been handed to another source since.
        return Mix_Playing(_channel) && clip && Mix_GetChunk(_channel) == clip->chunk();
    }
    return true;
}

void AudioSource::Start() {
    if (playOnAwake && clip) Play();
}

void AudioSource::StartNow() {
    _delay = -1;
    if (!clip) return;
    _playing = true;
    _elapsed = 0;
    _channel = -1;
    if (!AudioDevice::IsOpen()) return;
    Mix_Chunk* chunk = clip->chunk();
    if (!chunk) return;
    // -1 repeats without end; with no free channel the result is -1 and the clip runs silently.
    _channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (_channel >= 0) Mix_Volume(_channel, MixVolume(_volume));
}

void AudioSource::Play() {
    Stop();
    StartNow();
}

void AudioSource::PlayDelayed(float delay) {
    Stop();
    if (delay <= 0) {
        StartNow();
        return;
    }
    _delay = delay;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (!shot || !AudioDevice::IsOpen()) return;
    Mix_Chunk* chunk = shot->chunk();
    if (!chunk) return;
    // This channel is not stored, so Stop and later SetVolume calls do not reach one-shots.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) Mix_Volume(channel, MixVolume(_volume * volumeScale));
}

void AudioSource::Stop() {
    _delay = -1;
    if (_playing && _channel >= 0 && AudioDevice::IsOpen() && clip && Mix_GetChunk(_channel) == clip->chunk())
        Mix_HaltChannel(_channel);
    _playing = false;
    _channel = -1;
}

void AudioSource::Update() {
    float dt = Time::unscaledDeltaTime();
    if (_delay >= 0) {
        _delay -= dt;
        if (_delay <= 0) StartNow();
        return;
    }
    // A silent loop stays playing until Stop; a clip of length 0 ends at this check.
    if (_playing && _channel < 0 && !loop && clip) {
        _elapsed += dt;
        if (_elapsed >= clip->length()) _playing = false;
    }
}

}  // namespace platform
