#pragma once
// The "Game" scene: the match singletons, the camera rig, the HUD and menu
// switchboards, wired as the scene editor would wire them.
class GameScene {
  public:
    static constexpr const char* NAME = "Game";
    static void Register();
    // The start screen's start action: the menu steps aside and the tops get ready.
    static void PressStart();
    // Looks (models, arena dressing) are built only when something draws
    // them; tests of the looks ask for them headless.
    static inline bool dressHeadless = false;
};
