/*
 * Keeps one marker placed for one top. Init binds the top, the camera and the parent rectangle and
 * subscribes to the top's events. After that LateUpdate projects the top's centre into the parent
 * and switches between the name plate and the edge dot, while Update only counts down to hiding
 * after a death. The top is held through a Ref, so the marker can outlive it.
 */
#include "screens/UIPlayerHud.h"

#include <cmath>

#include "combat/Gyro.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/Database.h"
#include "progression/RankResource.h"
#include "screens/MarkerProjection.h"
#include "screens/ScreenSprites.h"
#include "screens/ScreenTexts.h"

using platform::RectTransform;

Gyro* UIPlayerHud::GetGyro() const {
    return _gyro.Get();
}

void UIPlayerHud::Awake() {
    _rect = GetComponent<RectTransform>();
}

// Call it once per marker, with the parent already laid out: the handlers of an earlier top are
// not removed here, and the bounds are computed from the parent's size at this moment only.
void UIPlayerHud::Init(Gyro* gyro, platform::Camera* camera, RectTransform* parent, bool canResurrect) {
    _gyro = gyro;
    _camera = camera;
    _parent = parent;
    _target = gyro ? gyro->center : nullptr;
    if (gyro && badge) {
        const RankResource* rank = Database::GetRankResource(gyro->Rank());
        badge->sprite = rank ? ScreenSprites::Get(rank->icon) : nullptr;
        // The badge keeps the small square its look gave it: the rank art is drawn for the menu's size.
        // No picture for the rank: no white square in its place.
        badge->gameObject().SetActive(badge->sprite != nullptr);
        if (RectTransform* b = badge->rectTransform()) b->anchoredPosition = Vector2(-2 - b->sizeDelta.x, 0);
    }
    if (parent) {
        Vector2 size(parent->rect().width, parent->rect().height);
        // The bounds are measured from the parent's centre: a width of 800 with a padding of 20
        // lets x run from -380 to 380.
        _minPoint = Vector2(EDGE_PADDING - size.x / 2, EDGE_PADDING - size.y / 2);
        _maxPoint = Vector2(size.x / 2 - EDGE_PADDING, size.y / 2 - EDGE_PADDING);
    }
    if (gyro) {
        gyro->onDie.Add(this, &UIPlayerHud::OnPlayerDie);
        if (canResurrect) {
            gyro->onResurrect.Add(this, &UIPlayerHud::OnPlayerResurrect);
            _subscribedResurrect = true;
        }
    }
}

void UIPlayerHud::OnDestroy() {
    // If the top is already gone the Ref gives null and there is nothing left to unsubscribe from.
    if (Gyro* gyro = _gyro.Get()) {
        gyro->onDie.Remove(this, &UIPlayerHud::OnPlayerDie);
        if (_subscribedResurrect) gyro->onResurrect.Remove(this, &UIPlayerHud::OnPlayerResurrect);
    }
}

void UIPlayerHud::Start() {
    _showingOnScreen = true;
    if (onScreen) onScreen->SetActive(true);
    if (offScreen) offScreen->SetActive(false);
    if (stunned) stunned->SetActive(false);
    if (Gyro* gyro = _gyro.Get()) LayoutWithPlayerName(gyro->PlayerName());
    SetPlayerNameHeight(0, false);
}

void UIPlayerHud::OnPlayerDie(Gyro*) {
    _hasDie = true;
    _closeTimer = 2;
}

void UIPlayerHud::OnPlayerResurrect(Gyro*) {
    // Clearing the flag cancels a countdown still running; activating brings back a marker that
    // Update has already hidden.
    _hasDie = false;
    gameObject().SetActive(true);
}

void UIPlayerHud::OnStableStateChanged(bool isStableState) {
    if (stunned) stunned->SetActive(!isStableState);
}

void UIPlayerHud::LayoutWithPlayerName(const std::string& name) {
    if (playerName) playerName->text = ScreenTexts::SafeName(name);
}

void UIPlayerHud::SetPlayerNameHeight(int level, bool /*animated*/) {
    // Each level raises the name by one step: level 2 puts it at 80 + 2 * 10 = 100.
    if (RectTransform* name = playerName ? playerName->rectTransform() : nullptr)
        name->anchoredPosition =
            Vector2(NAME_ANCHOR_X, NAME_START_Y + static_cast<float>(level) * NAME_STEP_Y);
}

void UIPlayerHud::Update() {
    if (!_hasDie) return;
    _closeTimer -= Time::deltaTime();
    if (_closeTimer <= 0) gameObject().SetActive(false);
}

void UIPlayerHud::LateUpdate() {
    UpdatePosition();
}

Vector2 UIPlayerHud::CalculateOffscreenEdgePoint(Vector2 p, Vector2 minPoint, Vector2 maxPoint) {
    // Straight ahead (the centre itself) has no direction: the dot goes to the top edge rather
    // than dividing by zero.
    if (p.x == 0) return Vector2(0, p.y < 0 ? minPoint.y : maxPoint.y);
    // Tries the left or right edge first, then the top or bottom one if that point lies too high
    // or too low. With bounds of 380 by 200 either side of the centre and p = (500, 1000), the
    // slope is 2 and the candidate (380, 760); its y is above 200, so the result is (100, 200).
    float s = p.y / p.x;
    float edgeX = p.x > 0 ? maxPoint.x : minPoint.x;
    Vector2 candidate(edgeX, s * edgeX);
    // A flat slope keeps the candidate's y at 0, inside the rectangle, so s is never 0 below.
    if (candidate.y > maxPoint.y) return Vector2(maxPoint.y / s, maxPoint.y);
    if (candidate.y < minPoint.y) return Vector2(minPoint.y / s, minPoint.y);
    return candidate;
}

const char* UIPlayerHud::ArrowToward(Vector2 p) {
    // Counter-clockwise from the right, one per 45 degrees.
    static constexpr const char* kArrows[8] = {"\u25B6", "\u25E5", "\u25B2", "\u25E4",
                                               "\u25C0", "\u25E3", "\u25BC", "\u25E2"};
    // atan2 would give 0 here and point right; up agrees with the top edge that
    // CalculateOffscreenEdgePoint picks for the centre.
    if (p.x == 0 && p.y == 0) return kArrows[2];
    float turns = std::atan2(p.y, p.x) / (2 * 3.14159265f);
    // Rounds to the nearest eighth of a turn, from -4 to 4. Straight down is -0.25 turns, so -2,
    // which the next line wraps to index 6, the downward arrow.
    int octant = static_cast<int>(std::lround(turns * 8)) % 8;
    return kArrows[(octant + 8) % 8];
}

void UIPlayerHud::UpdatePosition() {
    if (!_rect || !_camera || !_parent || !_gyro.Get() || !_target) return;
    // Every marker projects through the same camera into the same rectangle.
    static MarkerProjection projection;
    const MarkerProjection::Result at = projection.Project(*_camera, *_parent, _target->position());
    Vector2 p = at.local;
    // A projection without finite coordinates leaves the marker at its last place.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    // Behind the camera the projection comes out mirrored through the centre.
    bool behind = at.depth < 0;
    if (behind) p = -p;
    // A point behind the camera never counts as inside, even when its flipped position falls
    // within the bounds; it is pushed out to the edge instead.
    bool inside =
        !behind && _minPoint.x <= p.x && p.x <= _maxPoint.x && _minPoint.y <= p.y && p.y <= _maxPoint.y;
    if (inside) {
        _rect->anchoredPosition = p;
        if (!_showingOnScreen) {
            if (onScreen) onScreen->SetActive(true);
            if (offScreen) offScreen->SetActive(false);
            _showingOnScreen = true;
        }
        return;
    }
    Vector2 edge = CalculateOffscreenEdgePoint(p, _minPoint, _maxPoint);
    _rect->anchoredPosition = edge;
    if (edgeArrow) {
        const char* arrow = ArrowToward(p);
        // Comparing addresses is enough, since the glyphs come from one static table; the text is
        // rewritten only when the direction changes.
        if (arrow != _arrowShown) {
            _arrowShown = arrow;
            edgeArrow->text = arrow;
        }
    }
    if (_showingOnScreen) {
        if (onScreen) onScreen->SetActive(false);
        if (offScreen) offScreen->SetActive(true);
        // The dot's image is looked up and coloured on the first trip off screen, then kept.
        if (!_edgeDot && offScreen) {
            _edgeDot = offScreen->GetComponent<platform::Image>();
            if (_edgeDot) _edgeDot->color = _gyro->GetPlayerColor();
        }
        _showingOnScreen = false;
    }
}
