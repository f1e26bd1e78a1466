#pragma once
// Attribute locations shared by the mesh shader and the vertex arrays: one
// interleaved vertex buffer and one per-instance buffer (model matrix, colour).
#include <cstddef>

#include "platform/core/Math.h"

namespace platform {

struct MeshInstance {
    Matrix4 model;
    Vector4 color;
};

namespace mesh_layout {

constexpr int kVertexFloats = 8;  // position 3, normal 3, uv 2
constexpr unsigned kPosition = 0, kNormal = 1, kUv = 2, kModel = 3, kColor = 7;

// Both expect the matching buffer bound to GL_ARRAY_BUFFER and the vertex array bound.
void BindVertexAttributes();
// Instances start `offset` bytes into the instance buffer.
void BindInstanceAttributes(size_t offset = 0);

}  // namespace mesh_layout
}  // namespace platform
