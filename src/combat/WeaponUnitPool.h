#pragma once
// Bodies of weapon pieces built when a match loads, so a piece the fight adds
// (a wave of the spawner, a revived top's ring) takes one instead of building
// it. The piece's rules (the WeaponUnit component) are made when it is taken,
// so it runs its frame callbacks in the place a newly made piece would, and its
// body takes the next creation order.
#include <string>

#include "platform/Engine.h"
#include "utilities/pooling/KeptObjects.h"

class WeaponUnit;

class WeaponUnitPool : public Component {
  public:
    static inline WeaponUnitPool* instance = nullptr;
    // The current world's pool, made on first use as an inactive root object.
    static WeaponUnitPool& Get();

    // A piece of the template `prefab`: a kept body when it is the piece
    // template and one is ready, else a clone. Placed at `position` (in
    // `parent`'s space when given) or, with no position, where the template puts it.
    static GameObject* Make(const std::string& prefab, Transform* parent, const Vector3* position = nullptr);

    // Builds bodies until `count` wait, out of the scene, ready from the next frame.
    void Fill(int count);
    size_t Waiting() const { return _kept.Count(); }

    void Awake() override;
    void OnDestroy() override;

  private:
    Kesto::Pooling::KeptObjects _kept;
    Vector3 _position{0}, _scale{1};
    Quaternion _rotation{1, 0, 0, 0};
};
