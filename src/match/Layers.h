#pragma once
// Physics layers of the match, resolved from their names on first use.
class Layers {
  public:
    static int Gyro();
    static int Weapon();
    static int FlyingWeapon();
    static int Ground();
    static int Wall();
    static int Item();
    static int Obstacle();
    static int Showcase();

    class Masks {
      public:
        // Query mask of tops (land mines look for tops with it).
        static unsigned GyroMask();
    };

    // The project's layer table and collision matrix; run once at start-up
    // before any scene is built.
    static void DefineProjectLayers();
    // The project's layer-vs-layer matrix for the current world's physics:
    // pieces in flight meet only the floor and the walls.
    static void ApplyCollisionMatrix();
};
