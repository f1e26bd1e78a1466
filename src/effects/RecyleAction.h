#pragma once
#include "platform/Engine.h"

namespace Kesto::Pooling {
class GameObjectPool;
}

// A hit effect waiting to go back to its pool.
struct RecyleAction {
    Kesto::Pooling::GameObjectPool* pool = nullptr;
    Ref<GameObject> target;
    float time = 0;  // seconds of game time left
};
