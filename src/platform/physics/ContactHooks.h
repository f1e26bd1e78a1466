#pragma once
// Which contact hooks a component's class overrides. A weapon piece listens to
// trigger enters only; skipping the stays it ignores saves a call per piece
// pair and step, and there can be tens of thousands of those.
//
// Read from the virtual table (Itanium C++ ABI, which GCC and Clang use here).
// A self-test at first use checks the reading on classes with known answers;
// where it fails, or on another ABI, every component counts as listening.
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
