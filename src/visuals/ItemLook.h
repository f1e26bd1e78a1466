#pragma once
// A pick-up: a turning gem in the colour of its effect over a soft halo.
#include <memory>

#include "platform/Engine.h"
#include "platform/render/Material.h"

enum class StatusEffectType : int32_t;

class ItemLook : public Component {
  public:
    static Color ColourOf(StatusEffectType type);

    void Start() override;
    void LateUpdate() override;

  private:
    Transform* _gem = nullptr;
    std::shared_ptr<platform::Material> _halo;
};
