/*
 * Holds the music player's shared instance, its editor values and its fade state. The source is
 * found in Awake; until then the playback calls do nothing, the volume reads 0 and nothing counts
 * as playing.
 */
#pragma once
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"

namespace Kesto::Audio {

// One looping background track picked at random, optionally faded in. The
// first player created wins; later ones remove themselves.
class MusicPlayer : public Component {
  public:
    static MusicPlayer* Instance() { return s_instance; }

    // Editor values.
    std::vector<std::shared_ptr<platform::AudioClip>> _firstMusic;
    float _startDelay = 0.5f;
    // Share of the remaining distance closed per second; at zero or below, the fade ends without
    // touching the volume.
    float _fadeRate = 2.0f;
    bool _playOnStart = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    platform::AudioSource* audioSource() const { return _audioSource.Get(); }
    void PlayMusic(const std::shared_ptr<platform::AudioClip>& music, bool fadeIn, bool loop);
    void PlayCurrentMusic();
    void StopMusic();
    void SetVolume(float volume);
    float GetVolume() const;
    bool IsPlaying() const;
    float FadeLevel() const { return _fadeLevel; }

  private:
    std::shared_ptr<platform::AudioClip> RandomTrack() const;
    Coroutine FadeIn();
    void ApplyFade();

    static inline MusicPlayer* s_instance = nullptr;
    Ref<platform::AudioSource> _audioSource;
    float _originalVolume = 1.0f;
    // Runs up to 1 and may be negative, which ApplyFade treats as silence.
    float _fadeLevel = 1.0f;
    CoroutineHandle _fade = 0;
};

}  // namespace Kesto::Audio
