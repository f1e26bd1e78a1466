/*
 * Maps each listed sound event to an asset, loads its clip on first use and plays it through the
 * sound-effect player. Play goes through Clip, which fills a cache that lasts for the whole run;
 * LoadAll fills the same cache ahead of time.
 */
#include "audio/GameSounds.h"

#include <array>

#include "audio/SoundEffectPlayer.h"

namespace {

constexpr std::array kAssets{
    std::pair{SoundEvent::Button, "sounds/button_click.wav"},
    std::pair{SoundEvent::CountdownTick, "sounds/countdown.wav"},
    std::pair{SoundEvent::CountdownGo, "sounds/go.wav"},
    std::pair{SoundEvent::Hit, "sounds/hit.wav"},
    std::pair{SoundEvent::Kill, "sounds/kill.wav"},
    std::pair{SoundEvent::MultiKill, "sounds/multi_kill.wav"},
    std::pair{SoundEvent::Die, "sounds/die.wav"},
    std::pair{SoundEvent::Pickup, "sounds/pickup.wav"},
    std::pair{SoundEvent::MineBlast, "sounds/mine.wav"},
    std::pair{SoundEvent::Revive, "sounds/revive.wav"},
    std::pair{SoundEvent::Win, "sounds/win.wav"},
    std::pair{SoundEvent::Lose, "sounds/lose.wav"},
    std::pair{SoundEvent::RankUp, "sounds/rank_up.wav"},
    std::pair{SoundEvent::NewSkin, "sounds/new_skin.wav"},
};

// Clip() finds an event's slot by its value.
static_assert([] {
    // A table entry out of enum order fails the build here, because otherwise the cache index and
    // the asset would belong to different events.
    for (size_t i = 0; i < kAssets.size(); ++i)
        if (static_cast<size_t>(kAssets[i].first) != i) return false;
    return true;
}());

}  // namespace

std::string_view GameSounds::AssetName(SoundEvent sound) {
    for (const auto& [event, asset] : kAssets)
        if (event == sound) return asset;
    return {};
}

std::shared_ptr<platform::AudioClip> GameSounds::Clip(SoundEvent sound) {
    // Clips are immutable and shared, so one load serves every scene of the run; a missing file is
    // logged once by the load and stays silent afterwards.
    static std::array<std::shared_ptr<platform::AudioClip>, kAssets.size()> clips;
    static std::array<bool, kAssets.size()> tried{};
    const auto index = static_cast<size_t>(sound);
    // A value beyond the table, 14 or more with the present entries, has no cache slot.
    if (index >= clips.size()) return nullptr;
    if (!tried[index]) {
        // Set before the load and whatever its result, so a failed load is not repeated on every
        // play.
        tried[index] = true;
        clips[index] = platform::AudioClip::Load(AssetName(sound));
    }
    return clips[index];
}

void GameSounds::LoadAll() {
    for (const auto& entry : kAssets) Clip(entry.first);
}

void GameSounds::Play(SoundEvent sound) {
    // Without a player no clip is loaded; a null clip is passed on and ignored by the player.
    if (auto* player = Kesto::Audio::SoundEffectPlayer::Instance()) player->PlayOneShotSound(Clip(sound));
}
