#pragma once
#include "platform/Engine.h"

namespace platform {
class Camera;
class Image;
class RectTransform;
class Text;
}  // namespace platform

class Gyro;

// A marker over one top: its name and rank badge while the top is on screen, a dot in its colour at
// the screen's edge, pointing towards it, while it is off screen. Hidden two seconds after the top
// dies; the player's own marker comes back on revive.
class UIPlayerHud : public Component {
  public:
    static constexpr float NAME_ANCHOR_X = 20;
    static constexpr float NAME_START_Y = 80;
    static constexpr float NAME_STEP_Y = 10;
    static constexpr float EDGE_PADDING = 20;

    // Template settings.
    GameObject* onScreen = nullptr;
    GameObject* offScreen = nullptr;
    GameObject* stunned = nullptr;
    GameObject* touchGuide = nullptr;
    platform::Text* playerName = nullptr;
    platform::Image* badge = nullptr;
    // A glyph on the edge dot pointing the way to the top; optional.
    platform::Text* edgeArrow = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void Init(Gyro* gyro, platform::Camera* camera, platform::RectTransform* parent, bool canResurrect);
    void OnPlayerDie(Gyro* gyro);
    void OnPlayerResurrect(Gyro* gyro);
    void OnStableStateChanged(bool isStableState);
    void LayoutWithPlayerName(const std::string& name);
    void SetPlayerNameHeight(int level, bool animated);
    void UpdatePosition();

    // Where the ray from the centre (0, 0) through `p` leaves the rectangle [minPoint, maxPoint].
    static Vector2 CalculateOffscreenEdgePoint(Vector2 p, Vector2 minPoint, Vector2 maxPoint);
    // The arrow glyph of the eight that points nearest to the direction of `p` from the centre.
    static const char* ArrowToward(Vector2 p);

    Gyro* GetGyro() const;
    bool ShowingOnScreen() const { return _showingOnScreen; }
    Vector2 MinPoint() const { return _minPoint; }
    Vector2 MaxPoint() const { return _maxPoint; }

  private:
    platform::RectTransform* _rect = nullptr;
    Transform* _target = nullptr;  // the top's centre; valid while _gyro is
    Ref<Gyro> _gyro;
    platform::Camera* _camera = nullptr;
    platform::RectTransform* _parent = nullptr;
    Vector2 _minPoint{0, 0};
    Vector2 _maxPoint{0, 0};
    bool _showingOnScreen = true;
    platform::Image* _edgeDot = nullptr;
    bool _hasDie = false;
    float _closeTimer = 0;
    bool _subscribedResurrect = false;
    const char* _arrowShown = nullptr;
};
