#pragma once
#include <string>

#include "platform/Engine.h"

class Gyro;
class WeaponControl;
namespace platform {
class Image;
class RectTransform;
class Text;
}  // namespace platform

// One row of the live ranking: a top's name and weapon count, gliding to its place.
class UIRealtimeRankingElement : public Component {
  public:
    static constexpr float MOVE_Y_SPEED = 400.0f;
    using ValueChangeDelegate = Event<>;

    // Template settings; each may be missing.
    platform::Image* dot = nullptr;
    platform::Text* displayName = nullptr;
    platform::Text* weaponCount = nullptr;

    void Awake() override;

    void Init(Gyro* top);
    void SetOrder(int order, float positionY, bool animated);
    void CheckAlive();
    void FinalizeRanking();
    Gyro* GetGyro() const;
    // Reads the top's weapon count; raises onCountChanged when it differs from the one shown.
    void RefreshCount();
    // Negative: e1 first; positive: e2 first. Living rows first, then more weapons first.
    static int SortByWeaponCount(const UIRealtimeRankingElement* e1, const UIRealtimeRankingElement* e2);

    void Update() override;

    ValueChangeDelegate& onCountChanged() { return _onCountChanged; }
    int DisplayCount() const { return _displayCount; }
    int Order() const { return _order; }
    bool Alive() const { return _alive; }
    Vector2 Position() const { return _position; }
    bool Animating() const { return _animating; }
    const std::string& DisplayName() const { return _displayName; }
    // Starts a glide towards `targetY`.
    void GlideTo(float targetY);
    void SetOrderIndex(int order) { _order = order; }

  private:
    void WritePosition();

    ValueChangeDelegate _onCountChanged;
    platform::RectTransform* _rect = nullptr;
    Ref<Gyro> _gyro;
    WeaponControl* _weapons = nullptr;
    int _order = -1;
    int _displayCount = 0;
    Vector2 _position{0, 0};
    float _targetY = 0;
    bool _animating = false;
    bool _alive = true;
    std::string _displayName;
    std::string _countText;
};
