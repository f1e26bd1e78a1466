/*
 * Reads the list of language packages and the index of the fallback one, loading each listed
 * package on the way. Settings that cannot be read give a null pointer, while damaged settings or
 * a damaged package throw, so callers have to handle both outcomes.
 */
#include "KestoLocalization/LocalizationSettings.h"

#include <filesystem>

#include "KestoLocalization/LocalizationError.h"
#include "platform/json/Json.h"
#include "platform/resources/Resources.h"

namespace Kesto::Localization {

std::string LocalizationSettings::GetDefaultAssetPath() {
    return (std::filesystem::path(RESOURCES_PATH) / DEFAULT_ASSET).string();
}

std::shared_ptr<LocalizationSettings> LocalizationSettings::LoadDefaultSettings() {
    if (!platform::Resources::Exists(PACKED_ASSET)) return nullptr;
    return Load(PACKED_ASSET);
}

std::shared_ptr<LocalizationSettings> LocalizationSettings::Load(const std::string& assetName) {
    // Returns the error instead of throwing it, so that each call site shows its own throw.
    auto fail = [&](const std::string& problem) -> LocalizationError {
        return LocalizationError("Localization settings \"" + assetName + "\" are damaged: " + problem);
    };
    std::optional<std::string> text = platform::Resources::LoadText(assetName);
    if (!text) return nullptr;
    std::string error;
    std::optional<platform::Json> json = platform::ParseJson(*text, error);
    if (!json) throw fail(error);
    auto packages = json->is_object() ? json->find("languagePackages") : json->end();
    // The tests run from left to right: `packages` is dereferenced only after the object and end
    // checks have passed.
    if (!json->is_object() || packages == json->end() || !packages->is_array() || packages->empty())
        throw fail("\"languagePackages\" must list at least one package asset");

    auto settings = std::make_shared<LocalizationSettings>();
    // Without this member the index stays 0, which picks the first package listed.
    if (json->contains("defaultLanguage") &&
        !platform::ReadMember(*json, "defaultLanguage", settings->defaultLanguage))
        throw fail("\"defaultLanguage\" is not a whole number");
    for (const auto& name : *packages) {
        if (!name.is_string()) throw fail("\"languagePackages\" holds something that is not an asset name");
        // The list order is kept because defaultLanguage is an index into it.
        settings->languagePackages.push_back(LanguagePackage::Load(name.get<std::string>()));
    }
    // An index outside the list would leave a French phone without any texts.
    if (settings->defaultLanguage < 0 ||
        settings->defaultLanguage >= static_cast<int>(settings->languagePackages.size()))
        throw fail("\"defaultLanguage\" " + std::to_string(settings->defaultLanguage) + " names no package");
    return settings;
}

}  // namespace Kesto::Localization
