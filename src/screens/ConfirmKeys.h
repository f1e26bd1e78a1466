#pragma once
// Enter and Space confirm a screen's main button. Space also opens the ring in a fight, so a key
// still down when a screen opens belongs to what came before: it counts only after it was let go.
#include "platform/Engine.h"

class ConfirmKeys {
  public:
    // Call when the screen opens.
    void Arm();
    // True on the frame a confirm key goes down, unless it was held since the screen opened.
    bool Pressed();

  private:
    bool _returnBlocked = false;
    bool _spaceBlocked = false;
};
