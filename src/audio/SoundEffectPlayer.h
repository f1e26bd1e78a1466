#pragma once
#include <memory>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"

namespace Kesto::Audio {

// Interface and effect sounds on an audio source of their own, apart from the music. The first
// player created wins; later ones remove themselves. Silent while the profile has audio off.
class SoundEffectPlayer : public Component {
  public:
    static SoundEffectPlayer* Instance() { return s_instance; }

    // Editor value.
    std::shared_ptr<platform::AudioClip> _defaultButtonSound;

    // Each sound it starts, whether or not a device makes it heard (the headless run, tests).
    platform::Event<const platform::AudioClip&> onPlayed;

    void Awake() override;
    void OnDestroy() override;

    platform::AudioSource* audioSource() const { return _audioSource.Get(); }
    // Replaces whatever the source was playing.
    void PlaySound(const std::shared_ptr<platform::AudioClip>& sound);
    // Over whatever plays already.
    void PlayOneShotSound(const std::shared_ptr<platform::AudioClip>& sound);
    // Cuts the source off, then plays `overrideSound`, or the default button sound without one.
    void PlayButtonSound(const std::shared_ptr<platform::AudioClip>& overrideSound);
    void Stop();

  private:
    static bool AudioSwitchedOn();

    static inline SoundEffectPlayer* s_instance = nullptr;
    Ref<platform::AudioSource> _audioSource;
};

}  // namespace Kesto::Audio
