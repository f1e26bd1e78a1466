#pragma once
// Plays clips on a mixer channel: the source's own clip (Play, PlayDelayed,
// Stop, looping) and overlapping one-shots. Without an audio device it keeps
// the same state silently (a clip "plays" for its length), so game logic that
// asks isPlaying behaves alike with and without sound.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    // Only 1 is played as such; the mixer has no resampling per channel.
    float pitch = 1;

    float volume() const { return _volume; }
    void SetVolume(float volume);
    bool isPlaying() const;

    void Play();
    // Starts after `delay` seconds of real time (pauses of the game clock do not hold it).
    void PlayDelayed(float delay);
    void PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale = 1);
    void Stop();

    void Start() override;
    void Update() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

  private:
    void StartNow();

    float _volume = 1;
    int _channel = -1;
    bool _playing = false;
    float _elapsed = 0;  // silent playback's clock
    float _delay = -1;   // < 0: nothing pending
};

}  // namespace platform
