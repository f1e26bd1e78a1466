#pragma once
// Ctrl-C (SIGINT) and a polite kill (SIGTERM) ask the frame loop to stop after the frame it is in, so the
// run can save and print what it finished. A second signal while that is under way ends the process at
// once: somebody who presses Ctrl-C twice means it.
namespace platform {

class Interrupt {
  public:
    // Installs the handlers; call before SDL starts, which then leaves them alone.
    static void Install();
    static bool Requested();
    // For tests and for a run that starts again in the same process.
    static void Reset();
    // As if the signal had arrived.
    static void Raise();
};

}  // namespace platform
