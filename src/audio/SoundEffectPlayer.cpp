/*
 * Plays effect sounds on one audio source, either replacing its clip or layering over it. Both
 * ways check the source, the clip and the audio switch first, and onPlayed fires only when all
 * three allow the sound.
 */
#include "audio/SoundEffectPlayer.h"

#include "progression/PlayerData.h"

namespace Kesto::Audio {

void SoundEffectPlayer::Awake() {
    if (s_instance && s_instance != this) {
        Destroy(&gameObject());
        return;
    }
    s_instance = this;
    _audioSource = GetComponent<platform::AudioSource>();
}

void SoundEffectPlayer::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

// Without a profile, sound counts as switched on.
bool SoundEffectPlayer::AudioSwitchedOn() {
    // One switch in the settings covers music and sounds.
    return !PlayerData::HasInstance() || PlayerData::Instance().audioEnabled;
}

void SoundEffectPlayer::PlaySound(const std::shared_ptr<platform::AudioClip>& sound) {
    platform::AudioSource* source = _audioSource.Get();
    if (!source || !sound || !AudioSwitchedOn()) return;
    source->clip = sound;
    source->Play();
    onPlayed.Invoke(*sound);
}

void SoundEffectPlayer::PlayOneShotSound(const std::shared_ptr<platform::AudioClip>& sound) {
    platform::AudioSource* source = _audioSource.Get();
    if (!source || !sound || !AudioSwitchedOn()) return;
    source->PlayOneShot(sound);
    onPlayed.Invoke(*sound);
}

void SoundEffectPlayer::PlayButtonSound(const std::shared_ptr<platform::AudioClip>& overrideSound) {
    // Runs before PlaySound makes its checks, so the source goes quiet even when no button sound
    // follows.
    Stop();
    PlaySound(overrideSound ? overrideSound : _defaultButtonSound);
}

void SoundEffectPlayer::Stop() {
    if (platform::AudioSource* source = _audioSource.Get()) source->Stop();
}

}  // namespace Kesto::Audio
