/*
 * Polls for a left press or a beginning touch, fires the bound event, then deactivates its object.
 */
#include "screens/UITouchToStart.h"

void UITouchToStart::Update() {
    if (_started) return;
    bool tapped = Input::GetMouseButtonDown(0) ||
                  (Input::TouchCount() > 0 && Input::GetTouch(0).phase == platform::TouchPhase::Began);
    if (!tapped) return;
    onStartGame.Invoke();
    _started = true;
    gameObject().SetActive(false);
}
