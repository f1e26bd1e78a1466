#include "platform/render/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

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
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

// One source, built once per look: lit or not, textured or not, and for meshes of flat faces
// lit at the corners. A software rasteriser pays per fragment for every varying it interpolates,
// for both sides of a branch and for the lighting itself, so each variant carries only what its
// look needs; where a face's corners share one normal, lighting them is lighting every point.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec4 uUvRect;
#if LIT && CORNERS
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#elif LIT
out vec3 vNormal;
#endif
#if TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
void main() {
    vColor = aColor;
#if LIT && CORNERS
    float diffuse = max(dot(normalize(mat3(aModel) * aNormal), -uLightDirection), 0.0);
    vColor.rgb *= uAmbient + uLightColor * diffuse;
#elif LIT
    vNormal = mat3(aModel) * aNormal;
#endif
#if TEXTURED
    vUv = uUvRect.xy + aUv * uUvRect.zw;
#endif
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

const char* kFragment = R"(
precision mediump float;
#if TEXTURED
uniform sampler2D uTexture;
in vec2 vUv;
#endif
#if LIT && !CORNERS
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
in vec3 vNormal;
#endif
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
#if TEXTURED
    base = texture(uTexture, vUv) * vColor;
#endif
#if LIT && !CORNERS
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    base.rgb *= uAmbient + uLightColor * diffuse;
#endif
    fragColor = base;
}
)";

std::string WithLook(const char* body, size_t look) {
    auto flag = [look](size_t bit) { return (look & bit) ? "1\n" : "0\n"; };
    return std::string("#version 300 es\n#define LIT ") + flag(1) + "#define TEXTURED " + flag(2) +
           "#define CORNERS " + flag(4) + body;
}

constexpr int kBatchIdleLimit = 300;  // frames a batch keeps its storage without use
constexpr size_t kAhead = 8;          // renderers: how far ahead their memory is asked for
constexpr float kCullSlack = 1e-3f;   // world units: never cull what rounding might still show
// Renderers per run: a ring's pieces sit side by side in creation order, so a short run is a short
// arc that leaves the view as a whole while the ring itself still crosses it.
constexpr size_t kRunLength = 32;

Vector4 ToVec(Color c) {
    return {c.r, c.g, c.b, c.a};
}

bool Sees(const Camera& camera, const Component& c) {
    int layer = c.gameObject().layer();
    return layer >= 0 && layer < 32 && (camera.cullingMask >> layer) & 1u;
}

// translate * rotate * scale as Transform builds it, without the multiplications by identity.
Matrix4 LocalMatrix(const Transform& t) {
    Matrix4 m = glm::mat4_cast(t.localRotation());
    const Vector3& s = t.localScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(t.localPosition(), 1.0f);
    return m;
}

// parent * local for a local matrix whose last row is (0, 0, 0, 1), summed in glm's order.
Matrix4 Compose(const Matrix4& p, const Matrix4& l) {
    Matrix4 r;
    for (int j = 0; j < 3; ++j) r[j] = p[0] * l[j][0] + p[1] * l[j][1] + p[2] * l[j][2];
    r[3] = p[0] * l[3][0] + p[1] * l[3][1] + p[2] * l[3][2] + p[3];
    return r;
}

// Centre and radius of a ball holding the mesh's box as t places it under its parent's matrix.
Vector3 BallCentre(const Transform& t, const WorldMatrixCache::Link* parent, const Vector3& lo,
                   const Vector3& hi) {
    const Vector3 middle = (lo + hi) * 0.5f;
    Vector3 local = t.localPosition();
    if (middle != Vector3(0)) local += t.localRotation() * (t.localScale() * middle);
    return parent ? Vector3(parent->world * Vector4(local, 1.0f)) : local;
}

float BallRadius(const Transform& t, const WorldMatrixCache::Link* parent, const Vector3& lo,
                 const Vector3& hi) {
    const float radius = glm::length((hi - lo) * 0.5f * glm::abs(t.localScale()));
    return parent ? radius * parent->stretch : radius;
}

struct Frustum {
    Vector4 planes[6];  // xyz unit normal pointing inside, w offset

    explicit Frustum(const Matrix4& viewProjection) {
        Vector4 rows[4];
        for (int i = 0; i < 4; ++i)
            rows[i] = Vector4(viewProjection[0][i], viewProjection[1][i], viewProjection[2][i],
                              viewProjection[3][i]);
        for (int i = 0; i < 3; ++i) {
            planes[2 * i] = rows[3] + rows[i];
            planes[2 * i + 1] = rows[3] - rows[i];
        }
        for (Vector4& p : planes) {
            float length = glm::length(Vector3(p));
            if (length > 0) p /= length;
        }
    }

    // The ball lies wholly outside one of the planes.
    bool Excludes(const Vector3& centre, float radius) const {
        for (const Vector4& p : planes)
            if (glm::dot(Vector3(p), centre) + p.w + radius < -kCullSlack) return true;
        return false;
    }

    // The mesh's box, placed by `world`, lies wholly outside one of the planes.
    bool Excludes(const Matrix4& world, const Vector3& lo, const Vector3& hi) const {
        Vector3 localCentre = (lo + hi) * 0.5f, localExtent = (hi - lo) * 0.5f;
        Vector3 centre = Vector3(world * Vector4(localCentre, 1.0f));
        Vector3 extent = glm::abs(Vector3(world[0])) * localExtent.x +
                         glm::abs(Vector3(world[1])) * localExtent.y +
                         glm::abs(Vector3(world[2])) * localExtent.z;
        for (const Vector4& p : planes) {
            Vector3 n(p);
            if (glm::dot(n, centre) + p.w + glm::dot(glm::abs(n), extent) < -kCullSlack) return true;
        }
        return false;
    }
};

}  // namespace

// ---------------------------------------------------------------- world matrices

void WorldMatrixCache::Reset() {
    _chain.clear();
}

Matrix4 WorldMatrixCache::Of(const Transform& t) {
    return Of(t, ParentOf(t));
}

Matrix4 WorldMatrixCache::Of(const Transform& t, const Link* parent) {
    return parent ? Compose(parent->world, LocalMatrix(t)) : LocalMatrix(t);
}

const WorldMatrixCache::Link* WorldMatrixCache::ParentOf(const Transform& t) {
    const Transform* parent = t.parent();
    return parent ? &LinkOf(*parent) : nullptr;
}

const WorldMatrixCache::Link& WorldMatrixCache::LinkOf(const Transform& t) {
    // The renderer before was most likely a sibling.
    if (!_chain.empty() && _chain.back().transform == &t) return _chain.back();
    // Climb until an ancestor already on the chain; what lies below it on the chain belongs to
    // another branch and gives way to this renderer's own links.
    _above.clear();
    size_t kept = 0;
    for (const Transform* a = &t; a; a = a->parent()) {
        auto on =
            std::find_if(_chain.rbegin(), _chain.rend(), [a](const Link& l) { return l.transform == a; });
        if (on != _chain.rend()) {
            kept = static_cast<size_t>(_chain.rend() - on);
            break;
        }
        _above.push_back(a);
    }
    _chain.resize(kept);
    for (auto a = _above.rbegin(); a != _above.rend(); ++a) {
        const Matrix4 world =
            _chain.empty() ? LocalMatrix(**a) : Compose(_chain.back().world, LocalMatrix(**a));
        const float stretch = std::sqrt(glm::dot(Vector3(world[0]), Vector3(world[0])) +
                                        glm::dot(Vector3(world[1]), Vector3(world[1])) +
                                        glm::dot(Vector3(world[2]), Vector3(world[2])));
        _chain.push_back(Link{*a, world, stretch});
    }
    return _chain.back();
}

// ---------------------------------------------------------------- runs

bool MeshPass::Unchanged(const Run& run, const Scene& scene, size_t at) const {
    if (at + run.count > scene.meshes.size()) return false;
    const RunMember* members = _members.data() + run.first;
    for (size_t k = 0; k < run.count; ++k)
        if (scene.meshes[at + k] != members[k].renderer || scene.meshOrders[at + k] != members[k].order)
            return false;
    // Listed renderers are alive, so an anchor still above one of them is too; one that moved away
    // stamped the anchor on leaving.
    bool above = false;
    for (const Transform* a = members[0].renderer->gameObject().transform().parent(); a && !above;
         a = a->parent())
        above = a == run.anchor;
    return above && run.anchor->belowChanged() < run.validFrom;
}

bool MeshPass::MembersUnchanged(const Run& run) const {
    const RunMember* members = _members.data() + run.first;
    for (size_t k = 0; k < run.count; ++k) {
        if (k + kAhead < run.count) __builtin_prefetch(members[k + kAhead].renderer);
        const RunMember& m = members[k];
        const MeshRenderer& r = *m.renderer;
        if (r.IsDestroyed()) continue;  // drawn by no one either way
        if (r.mesh.get() != m.mesh || r.material.get() != m.material || m.mesh->version() != m.meshVersion)
            return false;
        if (m.material->transparent || m.material->color.a < 1.0f) return false;
    }
    return true;
}

void MeshPass::CloseRun() {
    if (!_runOpen) return;
    _runOpen = false;
    Run& run = _nextRuns.back();
    // Room for the rounding between the anchor's matrix times the box and the chain's own product.
    const float reach = std::max({glm::abs(run.lo.x), glm::abs(run.lo.y), glm::abs(run.lo.z),
                                  glm::abs(run.hi.x), glm::abs(run.hi.y), glm::abs(run.hi.z)});
    const Vector3 pad(1e-4f * (1.0f + reach));
    run.lo -= pad;
    run.hi += pad;
}

void MeshPass::AddToRun(MeshRenderer& r, const Transform& t, uint64_t order, size_t at, const Vector3& lo,
                        const Vector3& hi) {
    // The highest ancestor with nothing changed below it since the last frame: for a piece of a
    // turning ring, the ring.
    if (t.parent() != _lastParent) {
        _lastParent = t.parent();
        _lastAnchor = nullptr;
        const uint32_t now = Transform::changeEpoch();
        for (const Transform* a = t.parent(); a && a->belowChanged() != now; a = a->parent()) _lastAnchor = a;
    }
    const Transform* anchor = _lastAnchor;
    if (_runOpen &&
        (_nextRuns.back().anchor != anchor || _nextRuns.back().count == kRunLength || at != _runEnd))
        CloseRun();
    if (!anchor) return;
    Matrix4 inAnchor = LocalMatrix(t);
    for (const Transform* p = t.parent(); p != anchor; p = p->parent())
        inAnchor = Compose(LocalMatrix(*p), inAnchor);
    const Vector3 localCentre = (lo + hi) * 0.5f, localExtent = (hi - lo) * 0.5f;
    const Vector3 centre = Vector3(inAnchor * Vector4(localCentre, 1.0f));
    const Vector3 extent = glm::abs(Vector3(inAnchor[0])) * localExtent.x +
                           glm::abs(Vector3(inAnchor[1])) * localExtent.y +
                           glm::abs(Vector3(inAnchor[2])) * localExtent.z;
    if (!_runOpen) {
        _nextRuns.push_back(Run{anchor, Transform::changeEpoch() + 1, _nextMembers.size(), 0, centre - extent,
                                centre + extent});
        _runOpen = true;
    }
    Run& run = _nextRuns.back();
    run.lo = glm::min(run.lo, centre - extent);
    run.hi = glm::max(run.hi, centre + extent);
    ++run.count;
    _runEnd = at + 1;
    _nextMembers.push_back(
        RunMember{&r, order, r.mesh.get(), r.material.get(), r.mesh->version(), r.gameObject().layer()});
}

void MeshPass::KeepRun(const Run& run) {
    CloseRun();
    Run kept = run;
    kept.first = _nextMembers.size();
    _nextMembers.insert(_nextMembers.end(), _members.begin() + static_cast<std::ptrdiff_t>(run.first),
                        _members.begin() + static_cast<std::ptrdiff_t>(run.first + run.count));
    _nextRuns.push_back(kept);
}

void MeshPass::CopyDrawn(std::vector<MeshInstance>& out) const {
    for (const Batch* b : _drawList) out.insert(out.end(), b->instances.begin(), b->instances.end());
}

// ---------------------------------------------------------------- pass

MeshPass::MeshPass() : _disc(PrimitiveMesh::Disc(1.0f, 32)), _quad(PrimitiveMesh::Quad(1, 1)) {}

MeshPass::~MeshPass() {
    if (_instanceBuffers[0] && GlContext::Owns(_generation))
        glDeleteBuffers(static_cast<GLsizei>(kBuffers), _instanceBuffers.data());
}

bool MeshPass::Ready() {
    if (!GlContext::Alive() || _failed) return false;
    if (_built && GlContext::Owns(_generation)) return true;
    for (size_t i = 0; i < _looks.size(); ++i) {
        Look& look = _looks[i];
        if ((i & kCorners) && !(i & kLit)) continue;  // nothing to light at the corners
        std::string error;
        if (!look.shader.Build(WithLook(kVertex, i).c_str(), WithLook(kFragment, i).c_str(), error)) {
            Log::Error("mesh shader does not build: " + error);
            _failed = true;
            return false;
        }
        look.uViewProjection = look.shader.Uniform("uViewProjection");
        look.uUvRect = look.shader.Uniform("uUvRect");
        look.uLightDirection = look.shader.Uniform("uLightDirection");
        look.uLightColor = look.shader.Uniform("uLightColor");
        look.uAmbient = look.shader.Uniform("uAmbient");
        look.uTexture = look.shader.Uniform("uTexture");
    }
    _generation = GlContext::Generation();
    glGenBuffers(static_cast<GLsizei>(kBuffers), _instanceBuffers.data());
    _bufferBytes.fill(0);
    _built = true;
    return true;
}

MeshPass::Scene MeshPass::Collect(World& world) {
    RenderRegistry* registry = RenderRegistry::Find(world);
    if (!registry) return {};
    std::span<MeshRenderer* const> meshes = registry->meshes.Items();
    return Scene{meshes, registry->meshes.Orders(), registry->shadows.Items(), registry->sprites.Items(),
                 registry->lights.Items()};
}

MeshPass::Batch& MeshPass::BatchFor(int queue, Mesh* mesh, Texture* texture, bool lit) {
    auto matches = [&](const Batch& b) {
        return b.queue == queue && b.mesh == mesh && b.texture == texture && b.lit == lit;
    };
    // Renderers of one look usually come in runs: try the last batch first.
    if (_lastBatch < _batches.size() && matches(_batches[_lastBatch])) return _batches[_lastBatch];
    for (size_t i = 0; i < _batches.size(); ++i)
        if (matches(_batches[i])) {
            _lastBatch = i;
            return _batches[i];
        }
    _batches.push_back(Batch{queue, mesh, texture, lit, {}});
    _lastBatch = _batches.size() - 1;
    return _batches.back();
}

void MeshPass::Upload(size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffers[_current]);
    size_t& capacity = _bufferBytes[_current];
    if (capacity < bytes) {
        capacity = std::max({bytes, capacity * 2, size_t(64 * 1024)});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
}

void MeshPass::DrawRange(Mesh& mesh, size_t offset, size_t count, RenderStats& stats) {
    if (count == 0) return;
    int indices = mesh.Bind(_instanceBuffers[_current], offset);
    if (indices == 0) return;
    glDrawElementsInstanced(GL_TRIANGLES, indices, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    glBindVertexArray(0);
    ++stats.drawCalls;
}

void MeshPass::UseLook(bool lit, Texture* texture, const Vector4& uvRect, Mesh* mesh) {
    const size_t index =
        lit ? (kLit | (texture ? kTextured : 0) | (mesh && mesh->FlatShaded() ? kCorners : 0))
            : (texture ? kTextured : 0);
    Look& look = _looks[index];
    if (_inUse != index) {
        look.shader.Use();
        _inUse = index;
    }
    // A camera's values reach a look's program the first time that look draws for it.
    if (!(_lookReady & (1u << index))) {
        _lookReady |= 1u << index;
        glUniformMatrix4fv(look.uViewProjection, 1, GL_FALSE, glm::value_ptr(_frame.viewProjection));
        glUniform3fv(look.uLightDirection, 1, glm::value_ptr(_frame.lightDirection));
        glUniform3fv(look.uLightColor, 1, glm::value_ptr(_frame.lightColor));
        glUniform3fv(look.uAmbient, 1, glm::value_ptr(_frame.ambient));
        glUniform1i(look.uTexture, 0);
    }
    if (texture) {
        glUniform4fv(look.uUvRect, 1, glm::value_ptr(uvRect));
        glBindTexture(GL_TEXTURE_2D, texture->GlName());
    }
}

void MeshPass::Draw(World& /*world*/, const Camera& camera, const Scene& scene, RenderStats& stats) {
    if (!Ready()) return;
    ++stats.cameras;
    _current = (_current + 1) % kBuffers;
    _matrices.Reset();  // game code may have moved things since the last camera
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
    for (Light* l : scene.lights)
        if (!l->IsDestroyed()) {
            light = l;
            break;
        }
    Color ambient = RenderSettings::ambientLight();
    Vector3 lightColor(0), lightDirection(0, -1, 0);
    if (light) {
        lightColor = Vector3(light->color.r, light->color.g, light->color.b) * light->intensity;
        lightDirection = glm::normalize(light->Direction());
    }

    const Matrix4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Frustum frustum(viewProjection);
    const Vector3 eye = camera.transform().position(), forward = camera.transform().forward();

    // Gather everything first: all instances reach the GPU before the first draw reads them.
    for (Batch& b : _batches) b.instances.clear();
    _blended.clear();
    _singles.clear();
    size_t order = 0;
    const size_t meshCount = scene.meshes.size();
    const bool runs = cullRuns && scene.meshOrders.size() == meshCount;
    _nextRuns.clear();
    _nextMembers.clear();
    _runOpen = false;
    _lastParent = _lastAnchor = nullptr;
    size_t nextRun = 0;  // the first of _runs that may start here or later
    for (size_t i = 0; i < meshCount; ++i) {
        if (runs) {
            const uint64_t here = scene.meshOrders[i];
            while (nextRun < _runs.size() && _members[_runs[nextRun].first].order < here) ++nextRun;
            if (nextRun < _runs.size() && _members[_runs[nextRun].first].order == here) {
                const Run& run = _runs[nextRun++];
                if (Unchanged(run, scene, i) &&
                    frustum.Excludes(_matrices.LinkOf(*run.anchor).world, run.lo, run.hi) &&
                    MembersUnchanged(run)) {
                    for (size_t k = 0; k < run.count; ++k) {
                        const RunMember& m = _members[run.first + k];
                        if (m.renderer->IsDestroyed() || m.layer < 0 || m.layer >= 32 ||
                            !((camera.cullingMask >> m.layer) & 1u))
                            continue;
                        ++stats.instances;
                        ++stats.culledInstances;
                    }
                    ++stats.culledRuns;
                    KeepRun(run);
                    i += run.count - 1;
                    continue;
                }
            }
        }
        // Renderers, their objects and transforms lie all over the heap and most are only looked at
        // to be culled: ask for them a few renderers ahead so their memory is there when needed.
        if (i + 2 * kAhead < meshCount) __builtin_prefetch(scene.meshes[i + 2 * kAhead]);
        if (i + kAhead < meshCount) {
            const GameObject& ahead = scene.meshes[i + kAhead]->gameObject();
            __builtin_prefetch(&ahead);
            __builtin_prefetch(&ahead.transform());
        }
        MeshRenderer* r = scene.meshes[i];
        if (r->IsDestroyed() || !r->mesh || !r->material || !Sees(camera, *r)) {
            CloseRun();
            continue;
        }
        const Material& m = *r->material;
        if (m.transparent || m.color.a < 1.0f) {
            CloseRun();
            float d = glm::dot(r->transform().position() - eye, forward);
            _blended.push_back(Blended{float(m.renderQueue), d, order++, r, nullptr, 0});
            continue;
        }
        ++stats.instances;
        const Transform& t = r->gameObject().transform();
        const WorldMatrixCache::Link* parent = _matrices.ParentOf(t);
        Vector3 lo, hi;
        r->mesh->CachedBounds(lo, hi);
        if (runs) AddToRun(*r, t, scene.meshOrders[i], i, lo, hi);
        // Most renderers of a brawl are out of view: a ball around the box, placed without building
        // the renderer's own matrix, turns most of them away; the box itself decides for the rest.
        if (frustum.Excludes(BallCentre(t, parent, lo, hi), BallRadius(t, parent, lo, hi))) {
            ++stats.culledInstances;
            continue;
        }
        const Matrix4 world = WorldMatrixCache::Of(t, parent);
        if (frustum.Excludes(world, lo, hi)) {
            ++stats.culledInstances;
            continue;
        }
        BatchFor(m.renderQueue, r->mesh.get(), m.texture.get(), m.lit)
            .instances.push_back(MeshInstance{world, ToVec(m.color)});
    }
    CloseRun();
    std::swap(_runs, _nextRuns);
    std::swap(_members, _nextMembers);
    // Whatever moves from here on is news to the runs just made.
    Transform::AdvanceChangeEpoch();
    for (BlobShadow* s : scene.shadows) {
        if (s->IsDestroyed() || !Sees(camera, *s)) continue;
        Matrix4 m = glm::translate(Matrix4(1), s->Centre()) *
                    glm::scale(Matrix4(1), Vector3(s->radius, 1, s->radius));
        _singles.push_back(MeshInstance{m, Vector4(0, 0, 0, s->opacity)});
    }
    const size_t shadowCount = _singles.size();
    stats.instances += static_cast<int>(shadowCount);
    for (SpriteRenderer* s : scene.sprites) {
        if (s->IsDestroyed() || !s->sprite || !Sees(camera, *s)) continue;
        float d = glm::dot(s->transform().position() - eye, forward);
        _blended.push_back(Blended{float(s->sortingOrder), d, order++, nullptr, s, 0});
    }
    std::sort(_blended.begin(), _blended.end(), [](const Blended& a, const Blended& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.order < b.order;
    });
    for (Blended& item : _blended) {
        item.instance = _singles.size();
        if (item.mesh) {
            _singles.push_back(
                MeshInstance{_matrices.Of(item.mesh->transform()), ToVec(item.mesh->material->color)});
            continue;
        }
        const SpriteRenderer& s = *item.sprite;
        const Sprite& sprite = *s.sprite;
        Vector2 size = s.Size();
        Vector2 pivotOffset = (Vector2(0.5f) - sprite.pivot()) * size;
        Matrix4 local =
            glm::translate(Matrix4(1), Vector3(pivotOffset, 0)) *
            glm::scale(Matrix4(1), Vector3(size.x * (s.flipX ? -1 : 1), size.y * (s.flipY ? -1 : 1), 1));
        _singles.push_back(MeshInstance{_matrices.Of(s.transform()) * local, ToVec(s.color)});
    }
    stats.instances += static_cast<int>(_blended.size());

    // Opaque batches draw in the order of (queue, mesh, texture, lit) with meshes and textures in
    // creation order: where faces of two batches meet at equal depth the later one shows, so
    // this order must not follow where the allocator happened to put them.
    for (size_t i = _batches.size(); i-- > 0;) {
        Batch& b = _batches[i];
        b.idleFrames = b.instances.empty() ? b.idleFrames + 1 : 0;
        if (b.idleFrames > kBatchIdleLimit) _batches.erase(_batches.begin() + static_cast<std::ptrdiff_t>(i));
    }
    _lastBatch = 0;
    _drawList.clear();
    for (Batch& b : _batches)
        if (!b.instances.empty()) _drawList.push_back(&b);
    std::sort(_drawList.begin(), _drawList.end(), [](const Batch* a, const Batch* b) {
        if (a->queue != b->queue) return a->queue < b->queue;
        if (a->mesh != b->mesh) return a->mesh->serial() < b->mesh->serial();
        uint64_t at = a->texture ? a->texture->serial() : 0, bt = b->texture ? b->texture->serial() : 0;
        if (at != bt) return at < bt;
        return a->lit < b->lit;
    });

    size_t bytes = 0;
    for (Batch* b : _drawList) {
        b->offset = bytes;
        bytes += b->instances.size() * sizeof(MeshInstance);
    }
    const size_t singlesOffset = bytes;
    bytes += _singles.size() * sizeof(MeshInstance);
    if (bytes > 0) {
        Upload(bytes);
        for (Batch* b : _drawList)
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(b->offset),
                            static_cast<GLsizeiptr>(b->instances.size() * sizeof(MeshInstance)),
                            b->instances.data());
        if (!_singles.empty())
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(singlesOffset),
                            static_cast<GLsizeiptr>(_singles.size() * sizeof(MeshInstance)), _singles.data());
    }

    _frame =
        FrameValues{viewProjection, lightDirection, lightColor, Vector3(ambient.r, ambient.g, ambient.b)};
    _lookReady = 0;
    _inUse = _looks.size();  // other passes use programs of their own in between
    glActiveTexture(GL_TEXTURE0);

    // The world is left-handed and eye space flips z, so outward faces reach GL clockwise.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    const Vector4 wholeTexture(0, 0, 1, 1);
    for (Batch* b : _drawList) {
        UseLook(b->lit, b->texture, wholeTexture, b->mesh);
        DrawRange(*b->mesh, b->offset, b->instances.size(), stats);
    }

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);

    UseLook(false, nullptr, wholeTexture);
    DrawRange(*_disc, singlesOffset, shadowCount, stats);

    for (const Blended& item : _blended) {
        const size_t offset = singlesOffset + item.instance * sizeof(MeshInstance);
        if (item.mesh) {
            const Material& m = *item.mesh->material;
            UseLook(m.lit, m.texture.get(), wholeTexture, item.mesh->mesh.get());
            DrawRange(*item.mesh->mesh, offset, 1, stats);
            continue;
        }
        const Sprite& sprite = *item.sprite->sprite;
        Vector2 uv0 = sprite.uvMin(), uv1 = sprite.uvMax(), uvSize = uv1 - uv0;
        UseLook(false, sprite.texture().get(), Vector4(uv0.x, uv0.y, uvSize.x, uvSize.y));
        DrawRange(*_quad, offset, 1, stats);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace platform
