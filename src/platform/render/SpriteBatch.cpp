/*
 * Collects coloured, textured triangles in a CPU array and draws them in one call for as long as
 * texture and clip stay the same. Quad, Rectangle and Triangles append vertices; a change of
 * texture or clip flushes first, because Flush draws the whole array with the current state. Begin
 * must come before the drawing calls, and End after them to send the last batch. GL objects are
 * built on first use and again when the context generation changes.
 */
#include "platform/render/SpriteBatch.h"

#include <cmath>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/GlContext.h"
#include "platform/render/Sprite.h"

namespace platform {
namespace {

// Maps pixels to clip space: on an 800 wide target x = 0, 400 and 800 become -1, 0 and 1.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTarget;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uTarget * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace

SpriteBatch::~SpriteBatch() {
    // GL names mean something only in the context that made them, so they are deleted only while
    // that one is current.
    if (_vao && GlContext::Owns(_generation)) {
        glDeleteVertexArrays(1, &_vao);
        glDeleteBuffers(1, &_vbo);
    }
}

bool SpriteBatch::Ready() {
    if (!GlContext::Alive() || _failed) return false;
    if (_built && GlContext::Owns(_generation)) return true;
    std::string error;
    if (!_shader.Build(kVertex, kFragment, error)) {
        Log::Error("UI shader does not build: " + error);
        // Remembered for good, so a broken shader is logged once and not rebuilt for each batch.
        _failed = true;
        return false;
    }
    _generation = GlContext::Generation();
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    // The buffer must be bound before the attribute pointers are set, since each pointer records
    // the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    _built = true;
    return true;
}

void SpriteBatch::Begin(int width, int height) {
    _width = width;
    _height = height;
    _drawCalls = 0;
    _vertices.clear();
    _texture = nullptr;
    _clipping = false;
    if (!Ready()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that a target's alpha gathers coverage: 0.5 drawn over 0 stores
    // 0.5, where GL_SRC_ALPHA would store 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
}

void SpriteBatch::Switch(Texture* texture) {
    if (!texture) texture = Sprite::White()->texture().get();
    if (texture != _texture) {
        // Must run before _texture changes, as the waiting vertices belong to the old one. Only a
        // raw pointer is kept, so the caller has to keep the texture alive until its batch is
        // flushed.
        Flush();
        _texture = texture;
    }
}

void SpriteBatch::Quad(Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], Color color) {
    Switch(texture);
    Vector4 c(color.r, color.g, color.b, color.a);
    // Two triangles sharing the diagonal from corner 0 to corner 2, six vertices per quad.
    for (int i : {0, 1, 2, 0, 2, 3}) _vertices.push_back(Vertex{corners[i], uvs[i], c});
}

void SpriteBatch::Rectangle(Texture* texture, const Rect& rect, Vector2 uvMin, Vector2 uvMax, Color color) {
    const Vector2 corners[4] = {rect.min(), {rect.xMax(), rect.y}, rect.max(), {rect.x, rect.yMax()}};
    const Vector2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    Quad(texture, corners, uvs, color);
}

void SpriteBatch::Triangles(Texture* texture, const std::vector<Vertex>& vertices) {
    Switch(texture);
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
}

void SpriteBatch::SetClip(const Rect* clip) {
    // Setting an equal clip again, or clearing when none is set, does not break the batch.
    bool same = clip ? (_clipping && *clip == _clip) : !_clipping;
    if (same) return;
    Flush();
    _clipping = clip != nullptr;
    if (clip) _clip = *clip;
}

void SpriteBatch::Flush() {
    if (_vertices.empty()) return;
    if (!Ready() || !_texture) {
        // Without a context or shader the vertices are dropped, so they do not pile up.
        _vertices.clear();
        return;
    }
    if (_clipping) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(int(std::floor(_clip.x)), int(std::floor(_clip.y)), int(std::ceil(_clip.width)),
                  int(std::ceil(_clip.height)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    _shader.Use();
    _shader.Set("uTarget", Vector2(float(_width), float(_height)));
    _shader.Set("uTexture", 0);
    // Unit 0 is selected before GlName, which may itself bind the texture while uploading it, and
    // matches the 0 given to uTexture.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture->GlName());
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    ++_drawCalls;
    _vertices.clear();
}

void SpriteBatch::End() {
    Flush();
    if (GlContext::Alive()) glDisable(GL_SCISSOR_TEST);
}

}  // namespace platform
