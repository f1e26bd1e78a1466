#pragma once
// The mixer's output device. Opened once by the app unless headless; when no
// real device opens it falls back to SDL's "dummy" driver, which plays
// silently at real speed. If even that fails, every source is a silent no-op.
namespace platform {

class AudioDevice {
  public:
    static bool Open();
    static void Close();
    static bool IsOpen() { return s_open; }
    static constexpr int kChannels = 32;

  private:
    static inline bool s_open = false;
};

}  // namespace platform
