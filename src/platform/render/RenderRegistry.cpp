#include "platform/render/RenderRegistry.h"

#include <memory>
#include <utility>

namespace platform {
namespace {

uint64_t s_nextOrder = 1;

struct Entry {
    const World* world;
    std::unique_ptr<RenderRegistry> registry;
};

// Leaked on purpose: worlds may outlive static destruction (test fixtures, globals).
std::vector<Entry>& Registries() {
    static auto* registries = new std::vector<Entry>();
    return *registries;
}

}  // namespace

RegistryLink::RegistryLink() : order(s_nextOrder++) {}

RenderRegistry* RenderRegistry::Find(const World& world) {
    // A world made where a destroyed one lived inherits its lists, which are empty
    // by then: every listed component left in its OnDisable.
    for (Entry& e : Registries())
        if (e.world == &world) return e.registry.get();
    return nullptr;
}

RenderRegistry& RenderRegistry::Of(const World& world) {
    if (RenderRegistry* found = Find(world)) return *found;
    auto& registries = Registries();
    registries.push_back(Entry{&world, std::make_unique<RenderRegistry>()});
    return *registries.back().registry;
}

}  // namespace platform
