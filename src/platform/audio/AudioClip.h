#pragma once
// A sound loaded from assets (WAV or OGG). Keeps the file's bytes, so a clip
// loaded before the device opens (or headless) still knows its length and
// plays once a device exists.
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace platform {

class AudioClip {
  public:
    AudioClip(std::string name, std::string bytes);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // "sounds/click.wav"; nothing (logged, naming the file) when it is missing.
    static std::shared_ptr<AudioClip> Load(std::string_view assetName);

    const std::string& name() const { return _name; }
    // Seconds; 0 when the format's length is not known without decoding.
    float length() const { return _length; }
    // Decoded for the open device; nothing without one or when the data is damaged (logged once).
    Mix_Chunk* chunk();

  private:
    std::string _name;
    std::string _bytes;
    float _length = 0;
    Mix_Chunk* _chunk = nullptr;
    bool _failed = false;
};

}  // namespace platform
