#include "audio/MusicPlayer.h"

#include <algorithm>

namespace Kesto::Audio {

void MusicPlayer::Awake() {
    if (s_instance && s_instance != this) {
        Destroy(&gameObject());
        return;
    }
    s_instance = this;
}

void MusicPlayer::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void MusicPlayer::PlayCurrentMusic() {
    _playing = true;
}

void MusicPlayer::StopMusic() {
    _playing = false;
}

void MusicPlayer::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace Kesto::Audio
