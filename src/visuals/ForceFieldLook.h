#pragma once
// A force field: a translucent pad with arrows running the way it pushes.
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/Material.h"

class ForceFieldLook : public Component {
  public:
    static constexpr float ARROW_SPACING = 2.0f;
    static constexpr float ARROW_SPEED = 2.5f;
    // Heights above the field's floor of the pad's and the arrows' centres.
    static constexpr float PAD_LIFT = 0.16f;
    static constexpr float ARROW_LIFT = 0.28f;

    // Builds the pad over a field `size` big (the collider's size), in `colour`.
    void Setup(Vector3 size, Vector3 direction, Color colour);
    int ArrowCount() const { return static_cast<int>(_arrows.size()); }
    // How far the arrows have run along the push, in [0, ARROW_SPACING).
    float Offset() const;

    void LateUpdate() override;

  private:
    struct Arrow {
        Transform* node;
        float along;
        float across;
    };
    std::vector<Arrow> _arrows;
    float _length = 0;
    float _floorY = 0;
    Vector3 _along{0, 0, 1}, _across{1, 0, 0};
    std::shared_ptr<platform::Material> _pad;
};
