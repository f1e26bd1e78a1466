/*
 * Picks the three contact hooks out of a component's full hook mask and renumbers them as
 * ContactHook bits; other hooks are dropped, so 0 means none.
 */
#include "platform/physics/ContactHooks.h"

#include "platform/core/GameObject.h"

namespace platform {

unsigned ContactHooksOf(const Component& component) {
    const unsigned hooks = component.hooks();
    unsigned contact = 0;
    if (hooks & GameObject::kTriggerEnter) contact |= kHookTriggerEnter;
    if (hooks & GameObject::kTriggerStay) contact |= kHookTriggerStay;
    if (hooks & GameObject::kCollisionEnter) contact |= kHookCollisionEnter;
    return contact;
}

}  // namespace platform
