#pragma once
// Draws what one camera sees: opaque meshes grouped into instanced calls by
// mesh and look, then blob shadows, then blended meshes and sprites far to near.
#include <memory>
#include <vector>

#include "platform/render/MeshLayout.h"
#include "platform/render/ShaderProgram.h"

namespace platform {

class Camera;
class MeshRenderer;
class BlobShadow;
class SpriteRenderer;
class Mesh;
class World;

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int cameras = 0;
};

class MeshPass {
  public:
    struct Scene {
        std::vector<MeshRenderer*> meshes;
        std::vector<BlobShadow*> shadows;
        std::vector<SpriteRenderer*> sprites;
    };

    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Every renderer that draws this frame, in creation order.
    static Scene Collect(World& world);
    // Clears and draws into the camera's target (already bound, viewport set).
    void Draw(World& world, const Camera& camera, const Scene& scene, RenderStats& stats);

  private:
    bool Ready();
    void DrawInstances(Mesh& mesh, const std::vector<MeshInstance>& instances, RenderStats& stats);

    ShaderProgram _shader;
    bool _built = false, _failed = false;
    uint32_t _generation = 0;
    unsigned _instanceBuffer = 0;
    std::shared_ptr<Mesh> _disc, _quad;
};

}  // namespace platform
