#pragma once
#include <array>

#include "platform/Engine.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

class WeaponControl;

// Tips for a new player in a speech box over the player's marker: how to move, stop, defend and
// attack, one after another once the player first moves.
class UITouchGuide : public Component {
  public:
    platform::RectTransform* box = nullptr;
    platform::Text* tips = nullptr;

    void Start() override;
    void Update() override;

    const char* ShownKey() const { return _shownKey; }
    // Whether a panel that sits over the player's marker (the revive offer or the result) is open.
    static bool Covered();

  private:
    void ShowText(const char* key);
    void Hide();
    Coroutine GuideSequence();

    static constexpr std::array<const char*, 4> _contentArray{"guide_hold_move", "guide_release",
                                                              "guide_defend", "guide_attack"};
    platform::RectTransform* _tipsRect = nullptr;
    WeaponControl* _playerWeapon = nullptr;
    bool _playerMoved = false;
    bool _boxDirty = false;
    bool _done = false;
    const char* _shownKey = "";
};
