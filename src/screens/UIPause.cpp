/*
 * Turns key presses into opening, closing and quitting, and freezes the match by setting the time
 * scale to 0 until Resume restores the stored one.
 */
#include "screens/UIPause.h"

#include "match/GameManager.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"

using platform::Input;
using platform::KeyCode;

bool UIPause::CanPause() {
    return GameManager::instance && GameManager::instance->CurrentState() == GameState::GameStarted;
}

void UIPause::Update() {
    bool control = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    if (control && Input::GetKeyDown(KeyCode::Q)) {
        Quit();
        return;
    }
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    if (_open)
        Resume();
    else if (CanPause())
        Open();
}

void UIPause::Open() {
    // A second call would store the 0 already in force, and Resume would then leave time stopped.
    if (_open) return;
    _open = true;
    _timeScaleBefore = Time::timeScale();
    Time::SetTimeScale(0);
    if (panel) panel->SetActive(true);
}

void UIPause::Resume() {
    if (!_open) return;
    _open = false;
    Time::SetTimeScale(_timeScaleBefore);
    if (panel) panel->SetActive(false);
}

void UIPause::Quit() {
    // Resume does nothing when the panel is closed, so it can be called here without a check.
    Resume();
    platform::Application::Quit();
}

void UIPause::OnDestroy() {
    // A scene reload while paused must not leave the next match frozen.
    Resume();
}
