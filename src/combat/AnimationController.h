#pragma once
// Drives a character model's animation state machine through named parameters.
// Headless, the machine is only its parameters and current state.
#include <map>
#include <string>

#include "platform/Engine.h"

class AnimationController : public Component {
  public:
    enum class State { Idle = 0, Attack = 1, Appear = 2, Still = 3 };

    static inline const std::string STATE_PARAM = "State";
    static inline const std::string APPEAR_PARAM = "Appear";
    static inline const std::string STILL_STATE = "Still";

    void EnterState(State state);

    int GetInteger(const std::string& name) const;
    int TriggerCount(const std::string& name) const;
    const std::string& CurrentState() const { return _currentState; }

  private:
    std::map<std::string, int> _integers;
    std::map<std::string, int> _triggers;
    std::string _currentState;
};
