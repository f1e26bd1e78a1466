#include "platform/app/Interrupt.h"

#include <SDL_hints.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "platform/app/AppOptions.h"

namespace platform {
namespace {

volatile std::sig_atomic_t s_count = 0;

void OnSignal(int) {
    if (s_count > 0) _exit(kExitInterrupted);
    s_count = 1;
}

}  // namespace

void Interrupt::Install() {
    // SDL would otherwise turn SIGINT into a quit event that only a window's event pump reads, and a
    // headless run never pumps one.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool Interrupt::Requested() {
    return s_count != 0;
}

void Interrupt::Reset() {
    s_count = 0;
}

void Interrupt::Raise() {
    s_count = 1;
}

}  // namespace platform
