#pragma once
// A land mine: a spiked dark shell banded in its layer's colour, a blinking
// light that blinks faster as its life runs out, and the range marks on the floor.
#include <memory>

#include "platform/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

class MineLook : public Component {
  public:
    void Start() override;
    void LateUpdate() override;

  private:
    platform::MeshRenderer* _light = nullptr;
    std::shared_ptr<platform::Material> _on, _off;
};
