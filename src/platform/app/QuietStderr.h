#pragma once
// Some libraries print straight to the process's stderr while they look for devices (ALSA's
// "cannot find card", "XDG_RUNTIME_DIR not set" and the like): lines a player cannot act on. While
// a QuietStderr lives, file descriptor 2 points at /dev/null; the game says in its own words what
// it could not get.
namespace platform {

class QuietStderr {
  public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int _saved = -1;
};

}  // namespace platform
