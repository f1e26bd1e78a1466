#pragma once
#include <functional>
#include <vector>

#include "platform/Engine.h"

namespace platform {
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace platform

class PlayerData;

// The rank badge, the experience bar and its "shown/needed" text. Given experience, stars fly in
// and the bar counts it up a few points a frame, ranking up as it fills; the profile is saved once
// at the end. Leaving the screen or closing the game mid-count applies the rest at once.
class UIPlayerRankInfo : public Component {
  public:
    static constexpr int EXP_SPEED = 2;

    platform::Image* rankIcon = nullptr;
    platform::Slider* progress = nullptr;
    platform::Text* rankExp = nullptr;
    platform::RectTransform* flyStar = nullptr;
    int starCount = 5;
    Vector2 starInitPosition{180, -540};
    float flyTime = 1;
    float flyDelay = 0.1f;

    void Update() override;
    void OnDisable() override;

    void UpdateRankInfo(int addExp);
    // Adds experience to the stored profile at once, ranking up as bars fill, and saves: for a
    // match whose experience no screen will count in.
    static void StoreExperience(int exp);
    // Adds `exp` to a bar holding `filled` of `needed`, raising the profile's rank (or its king
    // stars past the top) each time the bar fills; `needed` follows the new rank. The one rule of
    // ranking up, for the counted and the stored gain alike.
    static void FillBar(PlayerData& data, int& filled, int& needed, int exp,
                        const std::function<void()>& onRankUp);

    int DisplayRankExp() const { return _displayRankExp; }
    int TotalExp() const { return _totalExp; }
    int ExpRemain() const { return _expRemain; }
    bool Animating() const { return _animating; }
    bool Counting() const { return _animating || _expRemain > 0; }
    float SliderValue() const { return _sliderValue; }

  private:
    void RefreshDisplay();
    void FlyStars();
    void AddExp(int e);
    // Applies what is still to count and saves; nothing when the count is over.
    void FinishCount();

    int _displayRankExp = 0;
    int _totalExp = 1;
    int _expRemain = 0;
    bool _animating = false;
    float _sliderValue = 0;
    std::vector<platform::RectTransform*> _stars;
};
