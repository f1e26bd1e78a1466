#pragma once
// Templates of the combatants: the top ("GyroBase"), the weapon piece
// ("WeaponUnit") and their default models.
#include "platform/Engine.h"

class WeaponUnit;

class CombatTemplates {
  public:
    static constexpr const char* GYRO_BASE = "GyroBase";
    static constexpr const char* WEAPON_UNIT = "WeaponUnit";
    static constexpr const char* DEFAULT_WEAPON_SKIN = "WeaponSkinDefault";
    // Collider and tip of a piece model; a skin's look is placed inside it.
    static constexpr const char* WEAPON_SKIN_FRAME = "WeaponSkinFrame";
    static constexpr const char* GYRO_DIE_VFX = "GyroDieVfx";

    // A piece's rules on a body the piece template made, set as the template sets them.
    static WeaponUnit* AddWeaponUnitRules(GameObject& body);

    static void RegisterGyroTemplate();
    static void RegisterWeaponUnitTemplates();
};

// The scene setup calls this once, before the game scene is built.
void RegisterCombatTemplates();
