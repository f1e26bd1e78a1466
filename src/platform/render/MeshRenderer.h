#pragma once
// Draws a mesh with a material at its object's transform.
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
  public:
    MeshRenderer() : Renderer(Kind::Mesh) {}
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
        : Renderer(Kind::Mesh), mesh(std::move(m)), material(std::move(mat)) {}

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
};

}  // namespace platform
