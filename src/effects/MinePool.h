#pragma once
// Mines that went off or ran out, kept inactive for the next mine a top lays:
// the body, its trigger and marks stay; the mine's rules (the Mine component)
// are made anew each time, so a kept mine runs its frame callbacks in the
// place a newly laid one would, and its trigger and body take the next
// creation orders. A mine given back waits for the next frame, since the
// contacts of the step that set it off still name its trigger.
#include <string>

#include "effects/EffectTemplates.h"
#include "platform/Engine.h"
#include "utilities/pooling/KeptBodies.h"

class Mine;

class MinePool : public Kesto::Pooling::KeptBodies<MinePool, Mine> {
  public:
    static constexpr const char* kRootName = "MinePool";
    static constexpr const char* kTemplate = EffectTemplates::MINE;

    // A mine of the template `prefab` at `position`, from the pool when it is
    // the mine template and one waits; nullptr when the template makes none.
    static Mine* Lay(const std::string& prefab, const Vector3& position);
    // Ends a mine: back to the pool if there is one, destroyed otherwise.
    static void Retire(GameObject& mine);

  private:
    friend KeptBodies;
    void Strip(GameObject& body);
    void Place(GameObject& body, const Vector3& position) const;
    void Give(GameObject& mine);
};
