#pragma once
// A frame-rate overlay (only with --dev): the graphics API and the frames per second of the last
// half second, coloured by how smooth that is.
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/Rect.h"
#include "platform/ui/GUIStyle.h"

namespace Kesto::Dev {

class FPSSimple : public Component {
  public:
    struct ColorScheme {
        Color color;
        int higherThanFPS = 0;
    };

    bool _dontDestroy = false;
    float _updateInterval = 0.5f;
    int _maxFps = 99;
    platform::Rect _drawRect{10, 20, 160, 60};
    bool _rightAlign = false;
    int _drawFontSize = 20;
    std::vector<ColorScheme> coloring{{{192 / 255.0f, 1, 1, 1}, 60},
                                      {{0, 1, 0, 1}, 45},
                                      {{1, 235 / 255.0f, 4 / 255.0f, 1}, 30},
                                      {{1, 0.6f, 0, 1}, 15},
                                      {{1, 0, 0, 1}, 0}};

    void Start() override;
    void Update() override;
    void OnGUI() override;

    const std::string& fpsText() const { return _fpsText; }
    Color fpsColor() const { return _fpsStyle.textColor; }
    // One frame at real time `now` (Update passes the clock); closes the window when it is over.
    void Measure(float now);

  private:
    int _frames = 0;
    float _lastInterval = 0;
    std::string _graphicsDevice;
    std::string _fpsText;
    platform::GUIStyle _defaultStyle, _fpsStyle;
    std::vector<std::string> _fpsTextCache;
};

}  // namespace Kesto::Dev
