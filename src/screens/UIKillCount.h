#pragma once
#include <array>

#include "platform/Engine.h"

namespace platform {
class CanvasGroup;
class Image;
class Text;
}  // namespace platform

// The player's multi-kill banner: pops open on the second kill of a match and on every later one,
// then fades out; a new kill cuts a showing banner short.
class UIKillCount : public Component {
  public:
    // Scene settings.
    platform::Image* background = nullptr;
    platform::Image* tint = nullptr;
    float tintPadding = 57;
    platform::Text* killText = nullptr;
    platform::CanvasGroup* canvasGroup = nullptr;

    void Start() override;
    void ShowKillCount(int killCount);

    // The localisation key the banner shows for a kill count; empty below two kills.
    static const char* KeyFor(int killCount);
    const char* ShownKey() const { return _shownKey; }

  private:
    static constexpr std::array<const char*, 6> _killCountContent{"double_kill", "triple_kill", "quadra_kill",
                                                                  "penta_kill",  "god_like",    "legendary"};
    TweenHandle _sequence;
    const char* _shownKey = "";
};
