#pragma once
// The game's sound effects by event, played as one-shots through the sound-effect player so that
// they overlap each other and the music. Clips load once per run.
#include <memory>
#include <string_view>

#include "audio/SoundEvent.h"
#include "platform/audio/AudioClip.h"

class GameSounds {
  public:
    // The asset behind an event ("sounds/kill.wav").
    static std::string_view AssetName(SoundEvent sound);
    static std::shared_ptr<platform::AudioClip> Clip(SoundEvent sound);
    // Every event's clip at once, so the first kill of a match reads no file.
    static void LoadAll();
    // Nothing without a sound-effect player, or while audio is switched off.
    static void Play(SoundEvent sound);
};
