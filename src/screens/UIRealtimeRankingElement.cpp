/*
 * Shows one top's weapon count, polled every frame, and glides the row to the place the board
 * gives it. The count and the alive flag are cached: RefreshCount updates the first and CheckAlive
 * the second. Sorting compares only these cached values, so both must be refreshed before an order
 * that has to be exact.
 */
#include "screens/UIRealtimeRankingElement.h"

#include <string>

#include "combat/Gyro.h"
#include "combat/WeaponControl.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ScreenTexts.h"

void UIRealtimeRankingElement::Awake() {
    _rect = GetComponent<platform::RectTransform>();
}

void UIRealtimeRankingElement::WritePosition() {
    if (_rect) _rect->anchoredPosition = _position;
}

void UIRealtimeRankingElement::Init(Gyro* top) {
    _gyro = top;
    // `top` is read at once, so it must not be null.
    _weapons = top->weaponControl;
    _displayName = top->PlayerName();
    _countText = "0";
    _displayCount = 0;
    _alive = true;
    if (dot) dot->color = top->GetPlayerColor();
    if (displayName) displayName->text = ScreenTexts::SafeName(_displayName);
    if (weaponCount) weaponCount->text = _countText;
}

void UIRealtimeRankingElement::SetOrder(int order, float positionY, bool animated) {
    // An unchanged order returns before positionY is looked at, so the row stays where it is.
    if (order == _order) return;
    if (animated) {
        GlideTo(positionY);
    } else {
        _position.y = positionY;
        WritePosition();
        _animating = false;
    }
    _order = order;
}

void UIRealtimeRankingElement::GlideTo(float targetY) {
    _targetY = targetY;
    _animating = true;
}

void UIRealtimeRankingElement::CheckAlive() {
    Gyro* top = _gyro.Get();
    _alive = top && !top->IsDead();
    gameObject().SetActive(_alive);
}

void UIRealtimeRankingElement::FinalizeRanking() {
    Gyro* top = _gyro.Get();
    if (top && !top->IsDead()) top->FinishGame();
}

Gyro* UIRealtimeRankingElement::GetGyro() const {
    return _gyro.Get();
}

void UIRealtimeRankingElement::RefreshCount() {
    int count = _weapons ? _weapons->GetWeaponCount() : 0;
    if (count == _displayCount) return;
    _displayCount = count;
    _countText = std::to_string(count);
    if (weaponCount) weaponCount->text = _countText;
    // Raised only on a real change and after the new count is stored, so listeners never see the
    // old one.
    _onCountChanged.Invoke();
}

int UIRealtimeRankingElement::SortByWeaponCount(const UIRealtimeRankingElement* e1,
                                                const UIRealtimeRankingElement* e2) {
    // A negative result puts e1 first. Counts of 3 and 5 give 2, so e2 leads; a living top comes
    // before a dead one whatever the counts, and two dead ones tie.
    if (e1->_alive && e2->_alive) return e2->_displayCount - e1->_displayCount;
    if (e1->_alive) return -1;
    if (e2->_alive) return 1;
    return 0;
}

void UIRealtimeRankingElement::Update() {
    RefreshCount();
    if (!_animating) return;
    _position.y = math::MoveTowards(_position.y, _targetY, MOVE_Y_SPEED * Time::deltaTime());
    WritePosition();
    // MoveTowards returns the target itself once the step reaches it, so the exact comparison does
    // end the glide.
    if (_position.y == _targetY) _animating = false;
}
