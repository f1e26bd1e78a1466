/*
 * Counts frames and shows the average rate beside the graphics device's name. Start prepares the
 * texts, styles and position. Update passes the real time to Measure, which refreshes text and
 * colour once an interval is over, and OnGUI draws what is stored.
 */
#include "dev/FPSSimple.h"

#include <cmath>

#include "platform/device/DeviceInfo.h"
#include "platform/ui/GUI.h"

namespace Kesto::Dev {

void FPSSimple::Start() {
    _fpsTextCache.clear();
    for (int i = 0; i <= _maxFps; ++i) _fpsTextCache.push_back(std::to_string(i));
    _defaultStyle.fontSize = _fpsStyle.fontSize = _drawFontSize;
    _defaultStyle.textColor = {1, 1, 1, 1};
    _graphicsDevice = platform::DeviceInfo::GraphicsDeviceName();
    if (_dontDestroy) DontDestroyOnLoad(&gameObject());
    // Turns a margin from the right edge into a left position: a screen 1000 wide, x 10 and width
    // 200 give 790.
    if (_rightAlign) _drawRect.x = float(platform::DeviceInfo::ScreenWidth()) - _drawRect.x - _drawRect.width;
    _lastInterval = Time::realtimeSinceStartup();
}

void FPSSimple::Update() {
    Measure(Time::realtimeSinceStartup());
}

void FPSSimple::Measure(float now) {
    ++_frames;
    if (now <= _lastInterval + _updateInterval) return;
    // For example, 31 frames in 0.5 s give 62; a rate past the cached texts shows the last of
    // them.
    int fps = static_cast<int>(std::floor(float(_frames) / (now - _lastInterval)));
    if (!_fpsTextCache.empty())
        _fpsText =
            fps >= 0 && fps < int(_fpsTextCache.size()) ? _fpsTextCache[size_t(fps)] : _fpsTextCache.back();
    _frames = 0;
    // The first scheme whose threshold the rate exceeds wins, so order matters: higher thresholds
    // have to come first. If none matches, the previous colour stays.
    for (const ColorScheme& scheme : coloring) {
        if (fps > scheme.higherThanFPS) {
            _fpsStyle.textColor = scheme.color;
            break;
        }
    }
    _lastInterval = now;
}

void FPSSimple::OnGUI() {
    platform::GUILayout::BeginArea(_drawRect);
    platform::GUILayout::Label(_graphicsDevice, _defaultStyle);
    platform::GUILayout::BeginHorizontal();
    platform::GUILayout::Label("FPS:", _defaultStyle);
    platform::GUILayout::Label(_fpsText, _fpsStyle);
    platform::GUILayout::EndHorizontal();
    platform::GUILayout::EndArea();
}

}  // namespace Kesto::Dev
