#pragma once
#include <memory>

#include "platform/Engine.h"
#include "progression/ModelRecipe.h"
#include "progression/UnlockStatus.h"

// The look of a top: body, riding monster, ring weapon, signature colour, and how it is unlocked.
class SkinData {
  public:
    int skinId = 0;
    Color color;
    ModelRecipe gyroPrefab;
    ModelRecipe monsterPrefab;
    ModelRecipe weaponSkinPrefab;
    Vector3 monsterPosition{0, 1, 0};
    Vector3 monsterShowcasePosition{0, 0.9f, 0};
    std::shared_ptr<UnlockStatus> unlockStatus;
};
