#include "visuals/VisualTemplates.h"

#include "platform/Engine.h"

void VisualTemplates::Register() {
    // A bare node: the GyroDresser gives it its confetti, as it does for every effect.
    World::RegisterTemplate(VICTORY_VFX, [] { return GameObject::Create(VICTORY_VFX); });
}
