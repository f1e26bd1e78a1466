#pragma once
// The few building blocks the screen looks are made of: an element centred in its parent, a label
// that lets the pointer through, and a screen canvas as its own root object.
#include "platform/Engine.h"
#include "platform/ui/TextAnchor.h"

namespace platform {
class Canvas;
class RectTransform;
class Text;
}  // namespace platform

namespace UiParts {

platform::RectTransform* Element(const char* name, Transform& parent, Vector2 position, Vector2 size);
platform::Text* Label(Transform& parent, const char* name, Vector2 position, Vector2 size, int fontSize,
                      Color colour, platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
// A root object with a canvas drawn in `sortingOrder` among the others.
GameObject* CanvasRoot(const char* name, int sortingOrder);

}  // namespace UiParts
