#pragma once
// Triangle mesh shared by renderers. Geometry lives on the CPU; the GPU copy is
// made on first draw and redone when `MarkChanged` is called.
//
// Winding: seen from outside, the cross product (b - a) x (c - a) of every
// triangle points away from the surface.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Mesh {
  public:
    Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> indices;

    void MarkChanged() { ++_version; }
    uint32_t version() const { return _version; }
    // Creation number: draws sorted by it come out the same whatever the heap layout.
    uint64_t serial() const { return _serial; }
    // Smallest box holding every vertex (zero when empty).
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;
    // The same box, worked out again only after MarkChanged (per-frame culling asks often).
    void CachedBounds(Vector3& lo, Vector3& hi);
    // Every triangle's three corners carry the same normal (flat faces, as a box's): lighting
    // worked out at the corners is then the lighting of every point between them.
    bool FlatShaded();

    // Binds the vertex array (uploading first when needed) and returns the index count;
    // 0 without a GL context. Instance attributes read from `instanceBuffer`, starting
    // `instanceOffset` bytes in.
    int Bind(unsigned instanceBuffer, size_t instanceOffset = 0);

  private:
    void Release();
    uint64_t _serial;
    uint32_t _version = 1;
    uint32_t _uploadedVersion = 0;
    uint32_t _generation = 0;
    uint32_t _boundsVersion = 0;
    Vector3 _boundsMin{0}, _boundsMax{0};
    uint32_t _flatVersion = 0;
    bool _flat = false;
    unsigned _vao = 0, _vbo = 0, _ibo = 0, _boundInstanceBuffer = 0;
    size_t _boundInstanceOffset = 0;
};

}  // namespace platform
