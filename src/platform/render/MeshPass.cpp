#include "platform/render/MeshPass.h"

#include <algorithm>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/GlContext.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {
namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec4 uUvRect;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vNormal = mat3(aModel) * aNormal;
    vUv = uUvRect.xy + aUv * uUvRect.zw;
    vColor = aColor;
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    if (uLit == 1) {
        float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
        base.rgb *= uAmbient + uLightColor * diffuse;
    }
    fragColor = base;
}
)";

Vector4 ToVec(Color c) {
    return {c.r, c.g, c.b, c.a};
}

bool Sees(const Camera& camera, const Component& c) {
    int layer = c.gameObject().layer();
    return layer >= 0 && layer < 32 && (camera.cullingMask >> layer) & 1u;
}

struct Blended {
    float sortingOrder;
    float distance;
    size_t order;  // creation order keeps equal items stable
    const MeshRenderer* mesh;
    const SpriteRenderer* sprite;
};

}  // namespace

MeshPass::MeshPass() : _disc(PrimitiveMesh::Disc(1.0f, 32)), _quad(PrimitiveMesh::Quad(1, 1)) {}

MeshPass::~MeshPass() {
    if (_instanceBuffer && GlContext::Owns(_generation)) glDeleteBuffers(1, &_instanceBuffer);
}

bool MeshPass::Ready() {
    if (!GlContext::Alive() || _failed) return false;
    if (_built && GlContext::Owns(_generation)) return true;
    std::string error;
    if (!_shader.Build(kVertex, kFragment, error)) {
        Log::Error("mesh shader does not build: " + error);
        _failed = true;
        return false;
    }
    _generation = GlContext::Generation();
    glGenBuffers(1, &_instanceBuffer);
    _built = true;
    return true;
}

MeshPass::Scene MeshPass::Collect(World& world) {
    Scene scene;
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>())
        if (r->ShouldDraw() && r->mesh && r->material) scene.meshes.push_back(r);
    for (BlobShadow* s : world.FindObjectsOfType<BlobShadow>())
        if (s->ShouldDraw()) scene.shadows.push_back(s);
    for (SpriteRenderer* s : world.FindObjectsOfType<SpriteRenderer>())
        if (s->ShouldDraw() && s->sprite) scene.sprites.push_back(s);
    return scene;
}

void MeshPass::DrawInstances(Mesh& mesh, const std::vector<MeshInstance>& instances, RenderStats& stats) {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                 instances.data(), GL_STREAM_DRAW);
    int count = mesh.Bind(_instanceBuffer);
    if (count == 0) return;
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
    ++stats.drawCalls;
    stats.instances += static_cast<int>(instances.size());
}

void MeshPass::Draw(World& world, const Camera& camera, const Scene& scene, RenderStats& stats) {
    if (!Ready()) return;
    ++stats.cameras;
    if (camera.clearFlags != Camera::ClearFlags::Nothing) {
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
            Color c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glDepthMask(GL_TRUE);
        glClear(bits);
    }

    Light* light = nullptr;
    for (Light* l : world.FindObjectsOfType<Light>())
        if (l->enabled()) {
            light = l;
            break;
        }
    Color ambient = RenderSettings::ambientLight();
    Vector3 lightColor(0), lightDirection(0, -1, 0);
    if (light) {
        lightColor = Vector3(light->color.r, light->color.g, light->color.b) * light->intensity;
        lightDirection = glm::normalize(light->Direction());
    }

    _shader.Use();
    _shader.Set("uViewProjection", camera.projectionMatrix() * camera.worldToCameraMatrix());
    _shader.Set("uUvRect", Vector4(0, 0, 1, 1));
    _shader.Set("uLightDirection", lightDirection);
    _shader.Set("uLightColor", lightColor);
    _shader.Set("uAmbient", Vector3(ambient.r, ambient.g, ambient.b));
    _shader.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    Texture* white = Sprite::White()->texture().get();
    auto bindTexture = [&](Texture* t) { glBindTexture(GL_TEXTURE_2D, (t ? t : white)->GlName()); };

    // The world is left-handed and eye space flips z, so outward faces reach GL clockwise.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    using Key = std::tuple<int, Mesh*, Texture*, bool>;
    std::map<Key, std::vector<MeshInstance>> opaque;
    std::vector<Blended> blended;
    Vector3 eye = camera.transform().position(), forward = camera.transform().forward();
    size_t order = 0;
    for (MeshRenderer* r : scene.meshes) {
        if (!Sees(camera, *r)) continue;
        const Material& m = *r->material;
        if (m.transparent || m.color.a < 1.0f) {
            float d = glm::dot(r->transform().position() - eye, forward);
            blended.push_back(Blended{float(m.renderQueue), d, order++, r, nullptr});
            continue;
        }
        opaque[Key{m.renderQueue, r->mesh.get(), m.texture.get(), m.lit}].push_back(
            MeshInstance{r->transform().localToWorldMatrix(), ToVec(m.color)});
    }
    for (auto& [key, instances] : opaque) {
        _shader.Set("uLit", std::get<3>(key) ? 1 : 0);
        bindTexture(std::get<2>(key));
        DrawInstances(*std::get<1>(key), instances, stats);
    }

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);

    std::vector<MeshInstance> shadows;
    for (BlobShadow* s : scene.shadows) {
        if (!Sees(camera, *s)) continue;
        Matrix4 m = glm::translate(Matrix4(1), s->Centre()) *
                    glm::scale(Matrix4(1), Vector3(s->radius, 1, s->radius));
        shadows.push_back(MeshInstance{m, Vector4(0, 0, 0, s->opacity)});
    }
    _shader.Set("uLit", 0);
    bindTexture(nullptr);
    DrawInstances(*_disc, shadows, stats);

    for (SpriteRenderer* s : scene.sprites) {
        if (!Sees(camera, *s)) continue;
        float d = glm::dot(s->transform().position() - eye, forward);
        blended.push_back(Blended{float(s->sortingOrder), d, order++, nullptr, s});
    }
    std::sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.order < b.order;
    });
    for (const Blended& item : blended) {
        if (item.mesh) {
            const Material& m = *item.mesh->material;
            _shader.Set("uLit", m.lit ? 1 : 0);
            _shader.Set("uUvRect", Vector4(0, 0, 1, 1));
            bindTexture(m.texture.get());
            DrawInstances(*item.mesh->mesh,
                          {MeshInstance{item.mesh->transform().localToWorldMatrix(), ToVec(m.color)}}, stats);
            continue;
        }
        const SpriteRenderer& s = *item.sprite;
        const Sprite& sprite = *s.sprite;
        Vector2 size = s.Size();
        Vector2 pivotOffset = (Vector2(0.5f) - sprite.pivot()) * size;
        Matrix4 local =
            glm::translate(Matrix4(1), Vector3(pivotOffset, 0)) *
            glm::scale(Matrix4(1), Vector3(size.x * (s.flipX ? -1 : 1), size.y * (s.flipY ? -1 : 1), 1));
        Vector2 uv0 = sprite.uvMin(), uv1 = sprite.uvMax();
        _shader.Set("uLit", 0);
        _shader.Set("uUvRect", Vector4(uv0, uv1 - uv0));
        bindTexture(sprite.texture().get());
        DrawInstances(*_quad, {MeshInstance{s.transform().localToWorldMatrix() * local, ToVec(s.color)}},
                      stats);
    }
    _shader.Set("uUvRect", Vector4(0, 0, 1, 1));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace platform
