#pragma once
// Which language packages exist, in priority order, and which one serves a device language that
// none of them matches.
#include <memory>
#include <string>
#include <vector>

#include "KestoLocalization/LanguagePackage.h"

namespace Kesto::Localization {

class LocalizationSettings {
  public:
    static constexpr const char* RESOURCES_PATH = "Assets/KestoLocalization/Resources";
    static constexpr const char* DEFAULT_ASSET = "LocalizationSettings.asset";
    // Where the settings live among our packed resources.
    static constexpr const char* PACKED_ASSET = "localization/LocalizationSettings.json";

    int defaultLanguage = 0;
    std::vector<std::shared_ptr<LanguagePackage>> languagePackages;

    static std::string GetDefaultAssetPath();
    // Nothing when the asset is absent. Throws LocalizationError naming the file when it, or one of
    // the packages it lists, is damaged.
    static std::shared_ptr<LocalizationSettings> LoadDefaultSettings();
    static std::shared_ptr<LocalizationSettings> Load(const std::string& assetName);
};

}  // namespace Kesto::Localization
