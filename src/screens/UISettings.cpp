/*
 * Carries a flipped switch through in one go: the flag, the toggle widget, the running subsystem,
 * then the profile's save. The sound and vibration flags live in PlayerData and the music flag in
 * PlayerPrefs; ApplyMusic reads both places to decide whether music plays. Start fills the widgets
 * from the stored state.
 */
#include "screens/UISettings.h"

#include "audio/MusicPlayer.h"
#include "audio/VibrationManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progression/PlayerData.h"
#include "ui/UIToggleButton.h"

namespace {
// A switch is stored the moment it is flipped: closing the game right after must not bring the
// sound back on.
void Store(PlayerData& profile) {
    profile.SaveToJson(PlayerData::JSON_DATA_KEY);
}

// Music needs both switches on: with sound off, turning music on stores the choice but still stops
// the player, and turning sound on later starts it.
void ApplyMusic(const PlayerData& profile) {
    auto* music = Kesto::Audio::MusicPlayer::Instance();
    if (!music) return;
    if (profile.audioEnabled && UISettings::MusicEnabled())
        music->PlayCurrentMusic();
    else
        music->StopMusic();
}
}  // namespace

bool UISettings::MusicEnabled() {
    // A key never written reads as 1, so music is on by default.
    return platform::PlayerPrefs::GetInt(MUSIC_KEY, 1) != 0;
}

void UISettings::SetMusicEnabled(bool on) {
    platform::PlayerPrefs::SetInt(MUSIC_KEY, on ? 1 : 0);
}

void UISettings::Start() {
    const PlayerData& profile = PlayerData::Instance();
    if (audioToggle) audioToggle->SetOn(profile.audioEnabled, false);
    if (musicToggle) musicToggle->SetOn(MusicEnabled(), false);
    if (vibrationToggle) vibrationToggle->SetOn(profile.vibrationEnabled, false);
    if (version) version->text = "v" + platform::DeviceInfo::ApplicationVersion();
}

void UISettings::Open() {
    SwitchToThisPage(true);
}

void UISettings::Close() {
    // Does nothing once another page is on top.
    if (GetPageOnTop() == this) GoBack(true);
}

void UISettings::Button_ToggleAudio() {
    PlayerData& profile = PlayerData::Instance();
    profile.audioEnabled = !profile.audioEnabled;
    if (audioToggle) audioToggle->SetOn(profile.audioEnabled, true);
    // Has to follow the flip, since it reads the new audioEnabled from the profile.
    ApplyMusic(profile);
    Store(profile);
}

void UISettings::Button_ToggleMusic() {
    PlayerData& profile = PlayerData::Instance();
    bool on = !MusicEnabled();
    SetMusicEnabled(on);
    if (musicToggle) musicToggle->SetOn(on, true);
    ApplyMusic(profile);
    Store(profile);
}

void UISettings::Button_ToggleVibration() {
    PlayerData& profile = PlayerData::Instance();
    profile.vibrationEnabled = !profile.vibrationEnabled;
    if (vibrationToggle) vibrationToggle->SetOn(profile.vibrationEnabled, true);
    // The manager holds its own copy of the flag, which a change to the profile alone would not
    // reach.
    if (VibrationManager* vibration = VibrationManager::instance)
        vibration->vibrationEnabled = profile.vibrationEnabled;
    Store(profile);
}
