/*
 * Hands out meshes and materials from two process-wide stores that fill on first use. A shape
 * request reads one lazily built set of primitives, so callers asking for the same shape get the
 * same object. Solid and Glow look their material up by rounded colour and lit flag, while Fade
 * goes past that map. Nothing is removed from either store.
 */
#include "visuals/LookLibrary.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/PrimitiveMesh.h"

using platform::Material;
using platform::Mesh;
using platform::PrimitiveMesh;

namespace {

struct Shapes {
    std::shared_ptr<Mesh> box = PrimitiveMesh::Box();
    std::shared_ptr<Mesh> cylinder = PrimitiveMesh::Cylinder(0.5f, 1, 20);
    std::shared_ptr<Mesh> cone = PrimitiveMesh::Cone(0.5f, 1, 20);
    std::shared_ptr<Mesh> sphere = PrimitiveMesh::Sphere(0.5f, 16, 10);
    std::shared_ptr<Mesh> torus = PrimitiveMesh::Torus(0.5f, 0.15f, 28, 8);
    // The recipes treat every shape as one unit tall.
    std::shared_ptr<Mesh> capsule = PrimitiveMesh::Capsule(0.35f, 1, 16);
    std::shared_ptr<Mesh> prism = PrimitiveMesh::Prism(0.5f, 1, 3);
    std::shared_ptr<Mesh> thinRing = PrimitiveMesh::Torus(0.5f, 0.04f, 48, 6);
    std::shared_ptr<Mesh> shockRing = PrimitiveMesh::Torus(0.5f, 0.04f, 16, 6);
    std::shared_ptr<Mesh> disc = PrimitiveMesh::Disc(0.5f, 32);
};

// Built on first use and kept for the process: meshes re-upload themselves when a new GL context
// appears, and freeing them at exit would race the context's own teardown.
Shapes& Cache() {
    static Shapes* shapes = new Shapes();
    return *shapes;
}

using MaterialKey = std::tuple<int, int, int, int, bool>;

// Rounding to steps of 1/255 keeps tiny float differences from splitting one colour into two
// materials: 0.5 gives lround(127.5) = 128, and 0.501 gives lround(127.755) = 128 too.
int Quantize(float v) {
    return static_cast<int>(std::lround(v * 255.0f));
}

MaterialKey KeyOf(Color c, bool lit) {
    return {Quantize(c.r), Quantize(c.g), Quantize(c.b), Quantize(c.a), lit};
}

std::map<MaterialKey, std::shared_ptr<Material>>& Materials() {
    static auto* materials = new std::map<MaterialKey, std::shared_ptr<Material>>();
    return *materials;
}

std::shared_ptr<Material> Shared(Color color, bool lit) {
    // Indexing the map inserts an empty pointer for a new key, and the null check then fills it.
    // Later calls get that same pointer, so changing a returned material changes every object
    // drawn with it.
    auto& slot = Materials()[KeyOf(color, lit)];
    if (!slot) slot = Material::Create(color, lit);
    return slot;
}

}  // namespace

std::shared_ptr<Mesh> LookLibrary::Shape(std::string_view shape) {
    Shapes& s = Cache();
    if (shape == "box") return s.box;
    if (shape == "cylinder") return s.cylinder;
    if (shape == "cone") return s.cone;
    if (shape == "sphere") return s.sphere;
    if (shape == "torus") return s.torus;
    if (shape == "capsule") return s.capsule;
    if (shape == "prism") return s.prism;
    return nullptr;
}

std::shared_ptr<Mesh> LookLibrary::ThinRing() {
    return Cache().thinRing;
}

std::shared_ptr<Mesh> LookLibrary::ShockRing() {
    return Cache().shockRing;
}

std::shared_ptr<Mesh> LookLibrary::Disc() {
    return Cache().disc;
}

std::shared_ptr<Material> LookLibrary::Solid(Color color) {
    // Alpha is set before the key is built, so colours that differ only in alpha end in one
    // material.
    color.a = 1;
    return Shared(color, true);
}

std::shared_ptr<Material> LookLibrary::Glow(Color color) {
    color.a = 1;
    return Shared(color, false);
}

std::shared_ptr<Material> LookLibrary::Fade(Color color, bool lit) {
    auto m = Material::Create(color, lit);
    // This flag is set on a material outside the map; on a shared one it would turn every other
    // user of that colour transparent.
    m->transparent = true;
    return m;
}
