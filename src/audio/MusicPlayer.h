#pragma once
#include "platform/Engine.h"

namespace Kesto::Audio {

// One looping background track. The first player created wins; later ones remove themselves.
class MusicPlayer : public Component {
  public:
    static MusicPlayer* Instance() { return s_instance; }

    float _startDelay = 0.5f;
    float _fadeRate = 2.0f;
    bool _playOnStart = true;

    void Awake() override;
    void OnDestroy() override;

    void PlayCurrentMusic();
    void StopMusic();
    void SetVolume(float volume);
    float GetVolume() const { return _volume; }
    bool IsPlaying() const { return _playing; }

  private:
    static inline MusicPlayer* s_instance = nullptr;
    float _volume = 1.0f;
    bool _playing = false;
};

}  // namespace Kesto::Audio
