#pragma once
// Lives in the game scene and gives looks to what the match creates: tops,
// weapon pieces, items, mines and the short effects. Game objects are made
// bare (the rules only need their shapes and lives); each frame this notices
// the new ones and dresses them once.
#include <vector>

#include "platform/Engine.h"

class Gyro;

class GyroDresser : public Component {
  public:
    static inline GyroDresser* instance = nullptr;

    // How many objects were dressed since the scene opened (tops, pieces, items, mines, effects).
    int DressedCount() const { return _dressed; }

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // One pass over the match as it is now; LateUpdate runs it every frame.
    void DressAll();

  private:
    void DressTop(Gyro& gyro);
    void DressRoot(GameObject& object);
    Color DeathColourNear(const Vector3& at) const;

    int _dressed = 0;
};
