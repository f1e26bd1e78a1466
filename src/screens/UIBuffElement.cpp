/*
 * Passes a buff's bar fill and icon on to widgets that may each be null.
 */
#include "screens/UIBuffElement.h"

#include "platform/ui/Image.h"

void UIBuffElement::SetProgress(float p) {
    if (progressBar) progressBar->fillAmount = p;
}

void UIBuffElement::SetIcon(const std::shared_ptr<platform::Sprite>& sprite) {
    if (icon && icon->sprite != sprite) icon->sprite = sprite;
}
