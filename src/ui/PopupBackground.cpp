/*
 * Places a single full-size image directly behind a popup, in that popup's colour, and switches it
 * on and off through the object's active state, which is also what IsShown reads.
 */
#include "ui/PopupBackground.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIPopupBehaviour.h"

namespace Kesto::UINavigation {

void PopupBackground::Awake() {
    platform::Image* image = GetComponent<platform::Image>();
    if (!image) image = gameObject().AddComponent<platform::Image>();
    _image = image;
}

PopupBackground* PopupBackground::Create() {
    platform::GameObject* go = platform::GameObject::Create("Popup Background");
    go->AddComponent<platform::RectTransform>()->Stretch();
    return go->AddComponent<PopupBackground>();
}

void PopupBackground::FadeInAsBackground(UIPopupBehaviour* popup) {
    platform::Transform& mine = transform();
    platform::Transform* parent = popup->transform().parent();
    // The parent is settled first, because the indices below only compare among siblings.
    if (mine.parent() != parent) mine.SetParent(parent, false);
    const int b = mine.GetSiblingIndex();
    const int p = popup->transform().GetSiblingIndex();
    // Taking the layer out from below the popup moves the popup down by one. With the layer at 0
    // and the popup at 3 it goes to 2; from 5 it goes to 3 and pushes the popup to 4.
    mine.SetSiblingIndex(b < p ? p - 1 : p);
    if (_image) _image->color = popup->backgroundColor;
    gameObject().SetActive(true);
}

void PopupBackground::FadeOut() {
    gameObject().SetActive(false);
}

bool PopupBackground::IsShown() const {
    return gameObject().activeSelf();
}

}  // namespace Kesto::UINavigation
