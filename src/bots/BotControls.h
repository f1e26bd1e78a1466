#pragma once
#include "platform/Engine.h"

// What a bot brain drives. A bot's top is driven directly; the player's top in
// autoplay goes through the same stick and pointer a person would use, so the
// brain never needs to know which of the two it is steering.
class BotControls {
  public:
    virtual ~BotControls() = default;

    // The stance the brain last asked for (the ring may still be turning).
    virtual bool IsDefending() const = 0;
    virtual void SetDefending(bool defending) = 0;
    // One physics step of travel along a horizontal direction of any non-zero length.
    virtual void MoveInDirection(const Vector3& direction) = 0;
};
