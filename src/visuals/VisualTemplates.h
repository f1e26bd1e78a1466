#pragma once
// Templates of effects that exist only to be seen.
class VisualTemplates {
  public:
    // Confetti around the camera rig when the player wins.
    static constexpr const char* VICTORY_VFX = "VictoryVfx";

    static void Register();
};
