#pragma once
// The size a page's canvas should draw at: its laid-out size in CSS pixels, times the screen's pixel
// density, so the picture is as sharp as the screen and input positions map one to one.
#include <cmath>
#include <optional>

namespace platform {

struct CanvasSize {
    int pointsWidth = 0, pointsHeight = 0;  // CSS pixels: the window size the game's input reports in
    int pixelWidth = 0, pixelHeight = 0;    // drawing buffer
};

// Nothing while the canvas has no area (hidden, or not laid out yet): the last size stays. A ratio
// the browser cannot tell counts as 1.
inline std::optional<CanvasSize> CanvasSizeFor(double cssWidth, double cssHeight, double pixelRatio) {
    if (!(cssWidth >= 0.5) || !(cssHeight >= 0.5) || !std::isfinite(cssWidth) || !std::isfinite(cssHeight))
        return std::nullopt;
    if (!(pixelRatio > 0) || !std::isfinite(pixelRatio)) pixelRatio = 1;
    auto whole = [](double v) { return v < 1 ? 1 : static_cast<int>(std::lround(v)); };
    return CanvasSize{whole(cssWidth), whole(cssHeight), whole(cssWidth * pixelRatio),
                      whole(cssHeight * pixelRatio)};
}

}  // namespace platform
