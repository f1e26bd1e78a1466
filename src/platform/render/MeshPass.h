#pragma once
// Draws what one camera sees: opaque meshes grouped into instanced calls by
// mesh and look, then blob shadows, then blended meshes and sprites far to near.
// Steady frames allocate nothing: batches, sort lists, the matrix cache and the
// GPU instance buffers keep their storage from frame to frame.
#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/MeshLayout.h"
#include "platform/render/ShaderProgram.h"

namespace platform {

class Camera;
class MeshRenderer;
class BlobShadow;
class SpriteRenderer;
class Light;
class Mesh;
class Material;
class Texture;
class Transform;
class World;

struct RenderStats {
    int drawCalls = 0;
    // Opaque, shadow and blended instances the cameras considered, culled ones included.
    int instances = 0;
    // Of those, opaque ones skipped because their bounds lie outside the camera's view.
    int culledInstances = 0;
    // Runs of renderers culled by one test of their common bounds (their renderers count above too).
    int culledRuns = 0;
    int cameras = 0;
};

// World matrices of parents, worked out once per frame and reused by every child.
// Renderers come in creation order, so one piece's parts follow each other and one
// ring's pieces too: the chain of ancestors of the last renderer is kept, and the
// next one works out only the links below the ancestor they share.
class WorldMatrixCache {
  public:
    struct Link {
        const Transform* transform;
        Matrix4 world;
        // No vector grows more than this under the matrix (its Frobenius norm, which bounds the
        // largest stretch even where scales and turns down the chain shear it).
        float stretch;
    };

    // Forgets every matrix; call whenever transforms may have moved.
    void Reset();
    // Bit for bit what Transform::localToWorldMatrix returns.
    Matrix4 Of(const Transform& t);
    // The world matrix of t's parent (null for a root), which Of(t) then composes without climbing.
    const Link* ParentOf(const Transform& t);
    // The world matrix of t itself.
    const Link& LinkOf(const Transform& t);
    static Matrix4 Of(const Transform& t, const Link* parent);

  private:
    std::vector<Link> _chain;              // root first, down to the last renderer's parent
    std::vector<const Transform*> _above;  // scratch: ancestors not on the chain, nearest first
};

class MeshPass {
  public:
    // Every renderer listed as drawing (enabled on an active object), in construction order.
    struct Scene {
        std::span<MeshRenderer* const> meshes;
        std::span<const uint64_t> meshOrders;  // construction number of each of meshes
        std::span<BlobShadow* const> shadows;
        std::span<SpriteRenderer* const> sprites;
        std::span<Light* const> lights;
    };

    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Views the world's render lists; valid until renderers are enabled or disabled.
    static Scene Collect(World& world);
    // Clears and draws into the camera's target (already bound, viewport set).
    void Draw(World& world, const Camera& camera, const Scene& scene, RenderStats& stats);

  private:
    struct Batch {
        int queue;
        Mesh* mesh;
        Texture* texture;
        bool lit;
        std::vector<MeshInstance> instances;
        size_t offset = 0;   // bytes into this frame's instance buffer
        int idleFrames = 0;  // batches unused for long are dropped
    };
    struct Blended {
        float sortingOrder;
        float distance;
        size_t order;  // list order keeps equal items stable
        const MeshRenderer* mesh;
        const SpriteRenderer* sprite;
        size_t instance;  // into _singles
    };
    static constexpr size_t kBuffers = 4;

    bool Ready();
    Batch& BatchFor(int queue, Mesh* mesh, Texture* texture, bool lit);
    void Upload(size_t bytes);
    void DrawRange(Mesh& mesh, size_t offset, size_t count, RenderStats& stats);
    // Runs of opaque renderers in list order under one ancestor whose subtree stood still: while
    // it still does, one box in its space bounds them all and one test culls the lot.
    struct RunMember {
        MeshRenderer* renderer;
        uint64_t order;
        const Mesh* mesh;
        const Material* material;
        uint32_t meshVersion;
        int layer;
    };
    struct Run {
        const Transform* anchor;
        uint32_t validFrom;   // change epoch from which the anchor's subtree must not have changed
        size_t first, count;  // into the members
        Vector3 lo, hi;       // in the anchor's space
    };
    // The same renderers listed from scene position `at` on, under an anchor still above them whose
    // subtree stood still since the run was made.
    bool Unchanged(const Run& run, const Scene& scene, size_t at) const;
    // And each with the same mesh and the same material, still opaque.
    bool MembersUnchanged(const Run& run) const;
    void CloseRun();
    void AddToRun(MeshRenderer& r, const Transform& t, uint64_t order, size_t at, const Vector3& lo,
                  const Vector3& hi);
    void KeepRun(const Run& run);

    // Makes the program of that look current, with this camera's values and the texture's rectangle;
    // a lit mesh of flat faces is lit at its corners.
    void UseLook(bool lit, Texture* texture, const Vector4& uvRect, Mesh* mesh = nullptr);

    // One program per look; the index holds these bits (corners only with lit).
    static constexpr size_t kLit = 1, kTextured = 2, kCorners = 4;
    struct Look {
        ShaderProgram shader;
        int uViewProjection = -1, uUvRect = -1, uLightDirection = -1, uLightColor = -1, uAmbient = -1,
            uTexture = -1;
    };
    struct FrameValues {
        Matrix4 viewProjection{1.0f};
        Vector3 lightDirection{0, -1, 0}, lightColor{0}, ambient{0};
    };
    std::array<Look, 8> _looks;
    FrameValues _frame;
    unsigned _lookReady = 0;  // bit per look: this camera's values are set
    size_t _inUse = 8;
    bool _built = false, _failed = false;
    uint32_t _generation = 0;
    std::array<unsigned, kBuffers> _instanceBuffers{};
    std::array<size_t, kBuffers> _bufferBytes{};
    size_t _current = 0;  // buffer this draw writes
    std::shared_ptr<Mesh> _disc, _quad;

    std::vector<Batch> _batches;
    size_t _lastBatch = 0;
    std::vector<Batch*> _drawList;
    std::vector<Blended> _blended;
    std::vector<MeshInstance> _singles;  // shadows first, then blended items
    WorldMatrixCache _matrices;
    std::vector<Run> _runs, _nextRuns;
    std::vector<RunMember> _members, _nextMembers;
    bool _runOpen = false;
    size_t _runEnd = 0;  // scene position after the open run's last member
    const Transform* _lastParent = nullptr;
    const Transform* _lastAnchor = nullptr;

  public:
    // Off, every renderer is culled on its own: the reference the runs must match.
    bool cullRuns = true;
    // This frame's opaque instances, batch after batch in drawing order.
    void CopyDrawn(std::vector<MeshInstance>& out) const;
};

}  // namespace platform
