#pragma once
// The "Launch" scene: the first scene of the game, where the SDK starts before the game scene loads.
class LaunchScene {
  public:
    static constexpr const char* NAME = "Launch";
    static void Register();
};
