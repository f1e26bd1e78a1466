/*
 * Runs the background music on the audio source of its own object. Awake settles which player
 * survives and finds the source, Start notes the source's volume and sets up a random track, and
 * PlayMusic restarts the source with an optional fade.
 */
#include "audio/MusicPlayer.h"

#include <algorithm>

namespace Kesto::Audio {

void MusicPlayer::Awake() {
    if (s_instance && s_instance != this) {
        // Destroys the whole object, not just this component. Returning here leaves the duplicate
        // without a source, so its other methods do nothing.
        Destroy(&gameObject());
        return;
    }
    s_instance = this;
    _audioSource = GetComponent<platform::AudioSource>();
}

void MusicPlayer::Start() {
    platform::AudioSource* source = _audioSource.Get();
    if (!source) return;
    // Fades scale this volume, so it is read before the first track is played.
    _originalVolume = source->volume();
    if (_firstMusic.empty()) {
        Log::Error("Music player \"" + gameObject().name() + "\" has no tracks to choose from");
        return;
    }
    if (_playOnStart) {
        PlayMusic(RandomTrack(), false, true);
    } else {
        // The track is only prepared here; PlayCurrentMusic starts it later.
        source->clip = RandomTrack();
        source->loop = true;
        source->pitch = 1;
    }
}

void MusicPlayer::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the survivor.
    if (s_instance == this) s_instance = nullptr;
}

std::shared_ptr<platform::AudioClip> MusicPlayer::RandomTrack() const {
    if (_firstMusic.empty()) return nullptr;
    return _firstMusic[static_cast<size_t>(Random::Range(0, static_cast<int>(_firstMusic.size())))];
}

void MusicPlayer::PlayMusic(const std::shared_ptr<platform::AudioClip>& music, bool fadeIn, bool loop) {
    platform::AudioSource* source = _audioSource.Get();
    if (!source) return;
    source->Stop();
    source->loop = loop;
    source->clip = music;
    source->pitch = 1;
    source->PlayDelayed(_startDelay);
    if (fadeIn) {
        // Negative while the delayed start is pending, so the fade begins with the sound.
        _fadeLevel = -_startDelay;
        // Two fades running at once would both advance the same level.
        if (_fade) StopCoroutine(_fade);
        _fade = StartCoroutine(FadeIn());
    }
}

Coroutine MusicPlayer::FadeIn() {
    // Each frame closes a share of the remaining distance, so the fade eases out.
    while (_fadeLevel < 1.0f && _fadeRate > 0) {
        // With a rate of 2 and a 0.02 s frame the share is 0.04, taking a level of 0 to 0.04 and
        // then to 0.0784. The upper limit keeps a long frame from overshooting 1.
        float t = std::clamp(Time::deltaTime() * _fadeRate, 0.0f, 1.0f);
        _fadeLevel = math::LerpUnclamped(_fadeLevel, 1.0f, t);
        // The steps keep shrinking, so without this jump the loop could run on long after the fade
        // is audibly over.
        if (_fadeLevel >= 0.99f) _fadeLevel = 1.0f;
        ApplyFade();
        co_await NextFrame{};
    }
    _fade = 0;
}

void MusicPlayer::ApplyFade() {
    if (platform::AudioSource* source = _audioSource.Get())
        source->SetVolume(_originalVolume * std::clamp(_fadeLevel, 0.0f, 1.0f));
}

void MusicPlayer::PlayCurrentMusic() {
    if (platform::AudioSource* source = _audioSource.Get()) source->Play();
}

void MusicPlayer::StopMusic() {
    if (platform::AudioSource* source = _audioSource.Get()) source->Stop();
}

void MusicPlayer::SetVolume(float volume) {
    if (platform::AudioSource* source = _audioSource.Get()) source->SetVolume(std::clamp(volume, 0.0f, 1.0f));
}

float MusicPlayer::GetVolume() const {
    platform::AudioSource* source = _audioSource.Get();
    return source ? source->volume() : 0.0f;
}

bool MusicPlayer::IsPlaying() const {
    platform::AudioSource* source = _audioSource.Get();
    return source && source->isPlaying();
}

}  // namespace Kesto::Audio
