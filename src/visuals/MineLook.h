#pragma once
// A land mine: a spiked dark shell banded in its layer's colour, a blinking
// light that blinks faster as its life runs out, and the range marks on the floor.
#include <memory>

#include "platform/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

class Mine;

class MineLook : public Component {
  public:
    void Start() override;
    void LateUpdate() override;

  private:
    // The band takes the colour of the top that laid the mine; a kept mine
    // body is laid again by another top with new rules.
    void PaintBand(Mine* mine);

    platform::MeshRenderer* _light = nullptr;
    platform::MeshRenderer* _band = nullptr;
    Ref<Mine> _paintedFor;
    std::shared_ptr<platform::Material> _on, _off;
};
