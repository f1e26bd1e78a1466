#pragma once
#include <string>

namespace platform {

struct DisplayOptions {
    std::string title = "Gyro Arena";
    int width = 540;  // window points; portrait like the phones the game is made for
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;   // screenshot runs need no window on screen
    std::string iconFile;  // an SVG or PNG for the title bar and task switcher; empty: none
};

}  // namespace platform
