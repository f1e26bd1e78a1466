/*
 * Reads status effect assets from JSON and hands out pooled effects bound to them. Load answers
 * from its cache when it can; otherwise it reads the text, parses it into a new resource and keeps
 * that for later calls. Effects then point back at the shared asset they were taken for.
 */
#include "effects/StatusEffectResource.h"

#include <map>
#include <memory>

#include "effects/PoolManager.h"
#include "effects/StatusEffect.h"
#include "platform/Engine.h"
#include "platform/json/Json.h"
#include "platform/resources/Resources.h"

StatusEffect* StatusEffectResource::GetPooledStatusEffect() {
    StatusEffect* effect = PoolManager::GetPooledStatusEffect(statusEffectType);
    if (effect) effect->resource = this;
    return effect;
}

bool StatusEffectResource::ReadFromJson(std::string_view text, std::string& error) {
    std::optional<platform::Json> parsed = platform::ParseJson(text, error);
    if (!parsed) return false;
    if (!parsed->is_object()) {
        error = "expected a JSON object";
        return false;
    }
    StatusEffectType type = StatusEffectType::None;
    std::string typeName;
    int typeValue = 0;
    // The kind may be written as a name or, failing that, as a number.
    if (platform::ReadMember(*parsed, "statusEffectType", typeName)) {
        if (!TryParseStatusEffectType(typeName, type)) {
            error = "unknown statusEffectType \"" + typeName + "\"";
            return false;
        }
    } else if (platform::ReadMember(*parsed, "statusEffectType", typeValue)) {
        // The check relies on None and SpeedUp being the lowest and highest kinds, so a kind added
        // after SpeedUp must move the upper bound.
        if (typeValue < static_cast<int>(StatusEffectType::None) ||
            typeValue > static_cast<int>(StatusEffectType::SpeedUp)) {
            error = "statusEffectType " + std::to_string(typeValue) + " is not a kind of status effect";
            return false;
        }
        type = static_cast<StatusEffectType>(typeValue);
    } else {
        error = "missing statusEffectType";
        return false;
    }
    // Starting from the present values lets a file leave out either member without clearing it.
    // The fields are written only after the last check, so a failed read leaves the resource as it
    // was.
    std::string iconName = icon, prefabName = prefab;
    platform::ReadMember(*parsed, "icon", iconName);
    platform::ReadMember(*parsed, "prefab", prefabName);
    statusEffectType = type;
    icon = std::move(iconName);
    prefab = std::move(prefabName);
    return true;
}

StatusEffectResource* StatusEffectResource::Load(std::string_view name) {
    // Effects point at their asset for as long as they live, so assets are never unloaded.
    static std::map<std::string, std::unique_ptr<StatusEffectResource>, std::less<>> s_loaded;
    if (auto it = s_loaded.find(name); it != s_loaded.end()) return it->second.get();
    std::optional<std::string> text = platform::Resources::LoadText(name);
    if (!text) return nullptr;  // Resources already named the file
    auto resource = std::make_unique<StatusEffectResource>();
    std::string error;
    // A failed asset is not stored, so the next Load of that name reads the file again.
    if (!resource->ReadFromJson(*text, error)) {
        Log::Error("Bad status effect resource \"" + std::string(name) + "\": " + error);
        return nullptr;
    }
    // The map holds pointers, so the address returned stays good as more assets are added.
    return s_loaded.emplace(std::string(name), std::move(resource)).first->second.get();
}
