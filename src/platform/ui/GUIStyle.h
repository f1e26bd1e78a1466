#pragma once
// Look of an immediate-mode debug label.
#include "platform/core/Math.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

struct GUIStyle {
    int fontSize = 14;  // pixels
    Color textColor{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace platform
