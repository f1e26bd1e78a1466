/*
 * Works out the length at construction and puts off decoding until chunk() is first called with
 * the device open. Both steps read _bytes in place, so the clip keeps them.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace platform {

AudioClip::AudioClip(std::string name, std::string bytes) : _name(std::move(name)), _bytes(std::move(bytes)) {
    // SDL can read a WAV header without any device; that is all a length needs.
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 size = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(_bytes.data(), int(_bytes.size()));
    if (SDL_LoadWAV_RW(rw, 1, &format, &buffer, &size)) {
        int frameBytes = (SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels;
        // 16-bit stereo has 4-byte frames, so 88200 bytes at 22050 Hz are 22050 frames, or 1
        // second.
        if (frameBytes > 0 && format.freq > 0) _length = float(size / frameBytes) / float(format.freq);
        SDL_FreeWAV(buffer);
    }
}

AudioClip::~AudioClip() {
    // Freeing a chunk stops channels still playing it, so a one-shot ends early when its clip
    // goes.
    if (_chunk && AudioDevice::IsOpen()) Mix_FreeChunk(_chunk);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view assetName) {
    auto bytes = Resources::Load(assetName);
    if (!bytes) return nullptr;
    return std::make_shared<AudioClip>(std::string(assetName), std::move(*bytes));
}

Mix_Chunk* AudioClip::chunk() {
    if (_chunk || _failed || !AudioDevice::IsOpen()) return _chunk;
    _chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(_bytes.data(), int(_bytes.size())), 1);
    if (!_chunk) {
        // Keeps later calls from decoding the same bytes again.
        _failed = true;
        Log::Error("cannot decode sound '" + _name + "': " + Mix_GetError());
    }
    return _chunk;
}

}  // namespace platform
