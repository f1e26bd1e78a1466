#pragma once
// Which contact hooks a component's class overrides. A weapon piece listens to
// trigger enters only; skipping the stays it ignores saves a call per piece
// pair and step, and there can be tens of thousands of those. The engine works
// the set out at compile time when the component is added.
namespace platform {

class Component;

enum ContactHook : unsigned {
    kHookTriggerEnter = 1,
    kHookTriggerStay = 2,
    kHookCollisionEnter = 4,
    kAllContactHooks = 7,
};

unsigned ContactHooksOf(const Component& component);

}  // namespace platform
