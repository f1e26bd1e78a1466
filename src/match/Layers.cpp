/*
 * Ties the project's layer names to slots 8 to 15 and hands out their numbers through accessors
 * that look a name up once and keep the result. Every lookup goes through Resolve, which defines
 * the table first, so an accessor works whichever call comes first. ApplyCollisionMatrix uses the
 * same accessors to switch off layer pairs in the physics.
 */
#include "match/Layers.h"

#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"

using platform::LayerMask;

namespace {
int Resolve(const char* name) {
    Layers::DefineProjectLayers();
    return LayerMask::NameToLayer(name);
}
}  // namespace

void Layers::DefineProjectLayers() {
    static bool done = false;
    if (done) return;
    done = true;
    LayerMask::Define(8, "Gyro");
    LayerMask::Define(9, "Weapon");
    LayerMask::Define(10, "FlyingWeapon");
    LayerMask::Define(11, "Ground");
    LayerMask::Define(12, "Wall");
    LayerMask::Define(13, "Item");
    LayerMask::Define(14, "Obstacle");
    LayerMask::Define(15, "Showcase");
}

int Layers::Gyro() {
    static int v = Resolve("Gyro");
    return v;
}
int Layers::Weapon() {
    static int v = Resolve("Weapon");
    return v;
}
int Layers::FlyingWeapon() {
    static int v = Resolve("FlyingWeapon");
    return v;
}
int Layers::Ground() {
    static int v = Resolve("Ground");
    return v;
}
int Layers::Wall() {
    static int v = Resolve("Wall");
    return v;
}
int Layers::Item() {
    static int v = Resolve("Item");
    return v;
}
int Layers::Obstacle() {
    static int v = Resolve("Obstacle");
    return v;
}
int Layers::Showcase() {
    static int v = Resolve("Showcase");
    return v;
}

unsigned Layers::Masks::GyroMask() {
    // Turns the layer number into a single bit: slot 8 gives 1 << 8 = 256. The & 31 keeps the
    // shift within 32 bits.
    return 1u << (Layers::Gyro() & 31);
}

void Layers::ApplyCollisionMatrix() {
    // Covers every slot, FlyingWeapon itself included, so pieces in flight also pass through one
    // another.
    for (int layer = 0; layer < LayerMask::kCount; ++layer)
        if (layer != Ground() && layer != Wall())
            platform::Physics::IgnoreLayerCollision(FlyingWeapon(), layer, true);
    // Pieces lying on the floor or sitting on a ring have no business with
    // floors and walls; skipping those pairs saves a trigger test per piece.
    platform::Physics::IgnoreLayerCollision(Weapon(), Ground(), true);
    platform::Physics::IgnoreLayerCollision(Weapon(), Wall(), true);
}
