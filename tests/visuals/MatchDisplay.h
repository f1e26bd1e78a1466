#pragma once
// One hidden portrait window with a GL context for the match picture tests.
// SDL's offscreen driver unless the environment picks another, so no X
// server is needed; the tests skip when no context can be made at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/Display.h"

class MatchDisplay {
  public:
    static constexpr int WIDTH = 180, HEIGHT = 320;

    static platform::Display* Get() {
        static std::string error;
        // Never closed: closing unloads the GL driver, whose own allocations would then read as ours.
        static platform::Display* display = [] {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            platform::DisplayOptions options;
            options.width = WIDTH;
            options.height = HEIGHT;
            options.hidden = true;
            options.vsync = false;
            return platform::Display::Open(options, error).release();
        }();
        return display;
    }
};
