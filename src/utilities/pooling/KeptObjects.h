#pragma once
// Objects set aside inactive to be used again. One set aside waits for the
// next frame: contacts and callbacks of the frame that let it go may still
// name it and must find it gone, as they would a destroyed one. Held by
// handle, so one destroyed meanwhile (a scene unload) is skipped.
#include <cstddef>
#include <vector>

#include "platform/Engine.h"

namespace Kesto::Pooling {

class KeptObjects {
  public:
    void Reserve(size_t n) { _kept.reserve(n); }
    size_t Count() const { return _kept.size(); }

    // `fresh`: never in the scene (built for the pool), so ready at once.
    void Put(GameObject& object, bool fresh = false) {
        _kept.push_back({&object, fresh ? 0 : Time::frameCount()});
    }

    // The newest object set aside before this frame for which `fits` holds,
    // taken off the list; nullptr when there is none.
    template <class Fits>
    GameObject* TakeReady(Fits&& fits) {
        const unsigned long now = Time::frameCount();
        for (size_t i = _kept.size(); i-- > 0;) {
            if (_kept[i].frame >= now) continue;
            GameObject* object = _kept[i].object.Get();
            if (object && !object->IsDestroyed() && !fits(*object)) continue;
            _kept.erase(_kept.begin() + static_cast<std::ptrdiff_t>(i));
            if (object && !object->IsDestroyed()) return object;
        }
        return nullptr;
    }
    GameObject* TakeReady() {
        return TakeReady([](const GameObject&) { return true; });
    }

  private:
    struct Kept {
        Ref<GameObject> object;
        unsigned long frame = 0;
    };
    std::vector<Kept> _kept;
};

}  // namespace Kesto::Pooling
