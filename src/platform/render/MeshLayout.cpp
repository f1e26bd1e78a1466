/*
 * Records in the bound vertex array where each shader attribute lies; glVertexAttribPointer
 * captures the buffer bound at that moment, so a later bind does not redirect it.
 */
#include "platform/render/MeshLayout.h"

#include <cstddef>

#include "platform/render/Gl.h"

namespace platform::mesh_layout {

void BindVertexAttributes() {
    // 8 floats make 32 bytes: position at 0, normal at 12, uv at 24.
    const GLsizei stride = kVertexFloats * sizeof(float);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
}

void BindInstanceAttributes(size_t offset) {
    const GLsizei stride = sizeof(MeshInstance);
    // A mat4 attribute takes four locations, here 3 to 6, one 16-byte column each: with offset
    // 160, column 2 starts at 192.
    for (unsigned column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kModel + column);
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + column * sizeof(Vector4)));
        // Divisor 1 steps the attribute once per instance instead of per vertex.
        glVertexAttribDivisor(kModel + column, 1);
    }
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + offsetof(MeshInstance, color)));
    glVertexAttribDivisor(kColor, 1);
}

}  // namespace platform::mesh_layout
