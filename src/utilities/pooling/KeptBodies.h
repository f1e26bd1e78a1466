#pragma once
// Bodies of one template built ahead (when a match loads) and kept inactive
// under the world's pool object (a WorldPool), so the fight takes one instead of building it.
// A kept body waits without its rules (the `Rules` component): they are made
// anew each time it is taken, so it runs its frame callbacks in the place a
// newly made object would, and its body takes the next creation order.
//
// `Pool` derives from KeptBodies<Pool, Rules> and supplies:
//   static constexpr const char* kRootName;   the pool object's name
//   static constexpr const char* kTemplate;   the template it keeps
//   void Strip(GameObject& body);             readies a filled body to wait: drops its
//                                             rules (DropRules) and what else it must
//   void Place(GameObject& body, where...);   sets a taken body where it goes
// Both are defined where `Rules` is complete (the pool's own source file).
#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "utilities/pooling/KeptObjects.h"
#include "utilities/pooling/WorldPool.h"

namespace Kesto::Pooling {

template <class Pool, class Rules>
class KeptBodies : public WorldPool<Pool> {
  public:
    using WorldPool<Pool>::instance;

    // Builds bodies until `count` wait, out of the scene, ready from the next frame.
    void Fill(int count) {
        if (!World::HasTemplate(Pool::kTemplate)) return;
        const size_t want = static_cast<size_t>(std::max(count, 0));
        _kept.Reserve(want);
        // Built under the inactive pool, so their bodies never enter the scene here.
        while (_kept.Count() < want) {
            GameObject* body = Instantiate(Pool::kTemplate, &this->transform());
            if (!body) return;
            static_cast<Pool&>(*this).Strip(*body);
            body->SetActive(false);
            // Ready from the next frame, once the rules it was built with are gone.
            _kept.Put(*body);
        }
    }
    size_t Waiting() const { return _kept.Count(); }

  protected:
    static void DropRules(GameObject& body) {
        if (Rules* rules = body.GetComponent<Rules>()) Destroy(rules);
    }

    // A kept body placed by the pool's `Place(body, where...)` and given the
    // next creation order, still inactive and without rules; nullptr when
    // `prefab` is not the kept template or none is ready.
    template <class... Where>
    static GameObject* TakeKept(const std::string& prefab, const Where&... where) {
        if (prefab != Pool::kTemplate || !instance) return nullptr;
        GameObject* body =
            instance->_kept.TakeReady([](const GameObject& kept) { return !kept.GetComponent<Rules>(); });
        if (!body) return nullptr;
        instance->Place(*body, where...);
        if (auto* rb = body->GetComponent<Rigidbody>()) rb->TakeNextCreationOrder();
        return body;
    }

    KeptObjects _kept;
};

}  // namespace Kesto::Pooling
