#include "visuals/PieceDresser.h"

#include "combat/WeaponUnit.h"
#include "platform/render/MeshRenderer.h"
#include "visuals/LookLibrary.h"
#include "visuals/ModelDresser.h"
#include "visuals/Palette.h"

namespace {

// Loose pieces are pale steel, so anything coloured on the floor belongs to somebody.
const Color kLooseSteel = Palette::Hex(0xD4DCE8);
// Ring pieces lean to their top's signature colour; the table's weapon colours alone read as mud.
constexpr float kRingTint = 0.6f;

}  // namespace

bool PieceDresser::Dress(WeaponUnit& unit) {
    Transform* skin = unit.SkinTransform();
    if (!skin) return false;
    for (Transform* child : skin->children()) {
        GameObject& node = child->gameObject();
        if (node.name() == "top") continue;
        if (ModelDresser::IsDressed(*child)) return false;
        if (auto mesh = LookLibrary::Shape(node.name())) {
            node.AddComponent<platform::MeshRenderer>(mesh, LookLibrary::Solid(kLooseSteel));
            return true;
        }
        const auto& parts = child->children();
        if (parts.empty() || ModelDresser::IsDressed(*parts.front())) return false;
        return ModelDresser::DressRecipeModel(*child, kRingTint);
    }
    return false;
}
