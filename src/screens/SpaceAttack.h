#pragma once
// Lets the keyboard attack as the pointer does: while Space is held the player's top counts as
// pressed, so a player steering with WASD or the arrows can still open the ring.
#include "platform/Engine.h"

class PlayerGyro;

class SpaceAttack : public Component {
  public:
    void Update() override;

  private:
    Ref<PlayerGyro> _bound;
};
