#pragma once
#include "platform/Engine.h"

// Catches the first tap or click and starts whatever the scene bound to it, once.
class UITouchToStart : public Component {
  public:
    Event<> onStartGame;

    void Update() override;

  private:
    bool _started = false;
};
