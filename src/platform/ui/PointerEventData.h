#pragma once
// One pointer's state as the event system hands it to UI handlers.
#include "platform/core/Math.h"

namespace platform {

class GameObject;

struct PointerEventData {
    int pointerId = -1;      // -1: mouse; otherwise the finger id
    Vector2 position{0, 0};  // screen pixels, origin lower left
    Vector2 delta{0, 0};     // movement since the last event
    Vector2 pressPosition{0, 0};
    bool dragging = false;
    bool eligibleForClick = false;
    GameObject* pointerEnter = nullptr;  // topmost object under the pointer
    GameObject* pointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    float clickTime = 0;
    int clickCount = 0;
};

}  // namespace platform
