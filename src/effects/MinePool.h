#pragma once
// Mines that went off or ran out, kept inactive for the next mine a top lays:
// the body, its trigger and marks stay; the mine's rules (the Mine component)
// are made anew each time, so a kept mine runs its frame callbacks in the
// place a newly laid one would, and its trigger and body take the next
// creation orders. A mine given back waits for the next frame, since the
// contacts of the step that set it off still name its trigger.
#include "platform/Engine.h"
#include "utilities/pooling/KeptObjects.h"

class Mine;

class MinePool : public Component {
  public:
    static inline MinePool* instance = nullptr;
    // The current world's pool, made on first use as an inactive root object.
    static MinePool& Get();

    // A mine of the template `prefab` at `position`, from the pool when it is
    // the mine template and one waits; nullptr when the template makes none.
    static Mine* Lay(const std::string& prefab, const Vector3& position);
    // Ends a mine: back to the pool if there is one, destroyed otherwise.
    static void Retire(GameObject& mine);

    // Builds mine bodies until `count` wait, out of the scene, ready from the next frame.
    void Fill(int count);
    size_t Waiting() const { return _kept.Count(); }

    void Awake() override;
    void OnDestroy() override;

  private:
    void Give(GameObject& mine);

    Kesto::Pooling::KeptObjects _kept;
};
