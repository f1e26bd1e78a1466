#pragma once
// One hidden window with a GL context for every rendering test in the binary.
// Uses SDL's offscreen driver unless the environment picks another, so tests
// run without an X server; skips when no context can be made at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/Display.h"

class GlTestDisplay {
  public:
    static platform::Display* Get() {
        static std::string error;
        // Never closed: closing unloads the GL driver, and leak reports from an unloaded
        // library cannot be told apart from ours.
        static platform::Display* display = [] {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            // Software GL renders on the test's own thread: no driver threads left running at
            // exit for the leak checker to trip over, and no contention on small CI machines.
            setenv("LP_NUM_THREADS", "0", 0);
            platform::DisplayOptions options;
            options.width = 64;
            options.height = 96;
            options.hidden = true;
            options.vsync = false;
            return platform::Display::Open(options, error).release();
        }();
        return display;
    }
};

#define REQUIRE_GL()                                                          \
    do {                                                                      \
        if (!GlTestDisplay::Get()) GTEST_SKIP() << "no GL context available"; \
    } while (0)
