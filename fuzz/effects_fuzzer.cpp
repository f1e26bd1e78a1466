// Effect data: a status-effect resource, the item weights and the mine settings; the first byte picks.
#include "FuzzContent.h"
#include "effects/EffectSettings.h"
#include "effects/StatusEffectResource.h"

// Feeds the text after the selector byte to one of three parsers. For item weights and mine
// settings it also checks what an accepting parser promises about its result, and traps when the
// promise is broken, so a wrong accept shows up as a crash and not just a quiet return.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    std::string_view text = fuzz::AsText(data + 1, size - 1);
    std::string error;
    switch (data[0] % 3) {
        case 0: {
            StatusEffectResource resource;
            resource.ReadFromJson(text, error);
            break;
        }
        case 1: {
            std::vector<ItemWeightEntry> entries;
            if (EffectSettings::ParseItemWeights(text, entries, error)) {
                // Accepted weights must add up to no more than the largest weight times the
                // largest number of kinds.
                size_t bag = 0;
                for (const ItemWeightEntry& e : entries) bag += static_cast<size_t>(e.weight);
                if (bag >
                    static_cast<size_t>(EffectSettings::MAX_ITEM_WEIGHT) * EffectSettings::MAX_ITEM_KINDS)
                    __builtin_trap();
            }
            break;
        }
        default: {
            MineSettings settings;
            // Negating "all above zero" also traps on a NaN, since NaN > 0 is false.
            if (EffectSettings::ParseMineSettings(text, settings, error) &&
                !(settings.lifeTime > 0 && settings.detectionRadius > 0 && settings.collisionRadius > 0 &&
                  settings.explodeRadius > 0))
                __builtin_trap();
            break;
        }
    }
    return 0;
}
