#pragma once
// Meshes and materials shared by every dressed object. One mesh per shape and
// one material per colour keep equal-looking things in one instanced draw, so
// thousands of weapon pieces cost a handful of calls.
#include <memory>
#include <string_view>

#include "platform/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

class LookLibrary {
  public:
    // A unit-sized mesh for a recipe shape name ("box", "cylinder", "cone", "sphere", "torus",
    // "capsule", "prism"); nullptr for a name that is no shape.
    static std::shared_ptr<platform::Mesh> Shape(std::string_view shape);
    static bool IsShape(std::string_view shape) { return Shape(shape) != nullptr; }
    // A flat ring (torus) thin enough for shields and ground marks.
    static std::shared_ptr<platform::Mesh> ThinRing();
    // The thin ring with a third of the facets around, for the small shock rings of hits: hundreds of
    // them can be out at once, and at their size (a few dozen pixels across at most) the corners
    // stand out of the round by half a pixel.
    static std::shared_ptr<platform::Mesh> ShockRing();
    static std::shared_ptr<platform::Mesh> Disc();

    // Opaque lit material of a colour; the same object for the same colour.
    static std::shared_ptr<platform::Material> Solid(Color color);
    // Unlit, for glows and marks that should not darken in shade.
    static std::shared_ptr<platform::Material> Glow(Color color);
    // Blended; each call makes a fresh material so its alpha can be animated alone.
    static std::shared_ptr<platform::Material> Fade(Color color, bool lit = false);
};
