#pragma once
// Autoplay's hand on the fake ad network's popup: after a short seeded pause it presses one of the
// popup's buttons through the event system, as a tester's click would, so ads shown during autoplay
// end the way real ones do and go through the same placements.
#include "platform/Engine.h"

class AutoplayAdAnswerer : public Component {
  public:
    // How often a rewarded video is watched to the end; the rest fail to play.
    float rewardedSuccessChance = 0.85f;
    int minDelayFrames = 20;
    int maxDelayFrames = 60;

    void Update() override;

    int Answered() const { return _answered; }

  private:
    bool _pending = false;
    bool _pressSuccess = true;
    int _framesLeft = 0;
    int _answered = 0;
};
