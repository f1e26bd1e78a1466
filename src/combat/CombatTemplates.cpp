/*
 * Registers the top's templates, then the weapon piece's, in one call.
 */
#include "combat/CombatTemplates.h"

void RegisterCombatTemplates() {
    CombatTemplates::RegisterGyroTemplate();
    CombatTemplates::RegisterWeaponUnitTemplates();
}
