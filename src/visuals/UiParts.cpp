/*
 * Builds UI objects in code and hands back the component the caller goes on to set up. Label
 * starts from Element, so both follow one layout rule, while CanvasRoot makes an object without a
 * parent.
 */
#include "visuals/UiParts.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace UiParts {

platform::RectTransform* Element(const char* name, Transform& parent, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, &parent);
    auto* rt = o->AddComponent<platform::RectTransform>();
    // Both anchors on one point make sizeDelta the full size of the element and let the position
    // count from the parent's centre; were they apart, the size would follow the parent's.
    rt->anchorMin = rt->anchorMax = Vector2(0.5f, 0.5f);
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

platform::Text* Label(Transform& parent, const char* name, Vector2 position, Vector2 size, int fontSize,
                      Color colour, platform::TextAnchor alignment) {
    auto* text = Element(name, parent, position, size)->gameObject().AddComponent<platform::Text>();
    text->fontSize = fontSize;
    text->alignment = alignment;
    text->color = colour;
    text->raycastTarget = false;
    return text;
}

GameObject* CanvasRoot(const char* name, int sortingOrder) {
    GameObject* canvasObject = GameObject::Create(name);
    canvasObject->AddComponent<platform::RectTransform>();
    canvasObject->AddComponent<platform::Canvas>()->sortingOrder = sortingOrder;
    return canvasObject;
}

}  // namespace UiParts
