#pragma once
// Screen-space textured quads in pixels (origin lower left), batched by texture
// and clip rectangle. The UI canvases and overlays draw through it.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Rect.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Texture.h"

namespace platform {

class SpriteBatch {
  public:
    struct Vertex {
        Vector2 position;
        Vector2 uv;
        Vector4 color;
    };

    SpriteBatch() = default;
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;
    ~SpriteBatch();

    // Starts a pass over a target of this size in pixels.
    void Begin(int width, int height);
    // A quad from four corners (lower left, lower right, upper right, upper left) with their uvs.
    void Quad(Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], Color color);
    // An axis-aligned quad sampling uvMin..uvMax.
    void Rectangle(Texture* texture, const Rect& rect, Vector2 uvMin, Vector2 uvMax, Color color);
    // Any triangle list (radial fills); vertices in triples.
    void Triangles(Texture* texture, const std::vector<Vertex>& vertices);
    // Pixels outside `clip` are not drawn until the next SetClip; nullptr clears it.
    void SetClip(const Rect* clip);
    void End();

    int drawCalls() const { return _drawCalls; }

  private:
    bool Ready();
    void Switch(Texture* texture);
    void Flush();

    ShaderProgram _shader;
    bool _built = false, _failed = false;
    unsigned _vao = 0, _vbo = 0;
    uint32_t _generation = 0;
    std::vector<Vertex> _vertices;
    Texture* _texture = nullptr;
    bool _clipping = false;
    Rect _clip;
    int _width = 0, _height = 0, _drawCalls = 0;
};

}  // namespace platform
