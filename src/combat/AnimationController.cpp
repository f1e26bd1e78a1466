/*
 * Turns a state into parameter writes: Idle, Attack and Still set an integer, while Appear counts
 * up a trigger and leaves that integer alone.
 */
#include "combat/AnimationController.h"

void AnimationController::EnterState(State state) {
    switch (state) {
        case State::Idle:
            _integers[STATE_PARAM] = 0;
            break;
        case State::Attack:
            _integers[STATE_PARAM] = 1;
            break;
        case State::Appear:
            ++_triggers[APPEAR_PARAM];
            break;
        case State::Still:
            _integers[STATE_PARAM] = 2;
            _currentState = STILL_STATE;
            break;
    }
}

// A parameter that was never set reads as 0, so an untouched State looks the same as Idle.
int AnimationController::GetInteger(const std::string& name) const {
    auto it = _integers.find(name);
    return it == _integers.end() ? 0 : it->second;
}

int AnimationController::TriggerCount(const std::string& name) const {
    auto it = _triggers.find(name);
    return it == _triggers.end() ? 0 : it->second;
}
