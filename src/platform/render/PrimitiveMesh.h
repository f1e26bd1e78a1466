#pragma once
// Procedural meshes, centred on the origin with y up, unit-sized by default.
// Tops, weapon pieces, arenas and props are assembled from these.
#include <memory>

#include "platform/render/Mesh.h"

namespace platform {

class PrimitiveMesh {
  public:
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3(1));
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 24);
    // Base at -height/2, tip at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 24);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Lies in the xz plane around the y axis.
    static std::shared_ptr<Mesh> Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int segments = 32,
                                       int sides = 12);
    // `height` is the full length, caps included.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 24);
    // A flat-sided prism with `sides` faces around the y axis (3: triangular).
    static std::shared_ptr<Mesh> Prism(float radius = 0.5f, float height = 1, int sides = 3);
    // In the xy plane, facing -z (towards a camera that looks along +z).
    static std::shared_ptr<Mesh> Quad(float width = 1, float height = 1);
    // In the xz plane, facing up.
    static std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 32);
};

}  // namespace platform
