#pragma once
// The language package in use, picked once at start-up from the device language, and its texts,
// sprites, fonts and font sizes by key.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "KestoLocalization/LocalizationSettings.h"

namespace Kesto::Localization {

class KestoLocalization {
  public:
    static constexpr const char* DEFAULT_FONT_KEY = "default";

    // Loads the settings and the package matching the device language. Throws LocalizationError
    // when the settings are missing or a package is damaged. Later calls find the same package and
    // change nothing.
    static void Init();
    static int FindLanguageIndexMatchingSystem(const LocalizationSettings& settings);
    static void LoadLanguage(const std::shared_ptr<LanguagePackage>& languagePackage);

    // Empty, with the key logged as an error, when the key is missing.
    static std::string GetText(std::string_view key);
    static std::shared_ptr<platform::Sprite> GetSprite(std::string_view key);
    static std::shared_ptr<platform::Font> GetFont(std::string_view key);
    static int GetFontSize(std::string_view levelKey);
    static std::shared_ptr<platform::Font> GetTmpFont();

    static bool IsEnglish();
    static bool IsChinese();
    // The one of the two names that suits the language in use (tables carry both).
    static const std::string& PickName(const std::string& chineseName, const std::string& englishName);

    static const std::shared_ptr<LanguagePackage>& CurrentLanguagePackage() {
        return s_currentLanguagePackage;
    }
    // Back to the unloaded state (tests).
    static void Reset();

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class V>
    using Map = std::unordered_map<std::string, V, Hash, std::equal_to<>>;

    static bool LanguageNameContains(std::string_view word);

    static inline std::shared_ptr<LocalizationSettings> s_settings;
    static inline std::shared_ptr<LanguagePackage> s_currentLanguagePackage;
    static inline Map<std::string> s_localizedText;
    static inline Map<std::shared_ptr<platform::Sprite>> s_localizedSprite;
    static inline Map<std::shared_ptr<platform::Font>> s_localizedFont;
    static inline Map<int> s_localizedFontSize;
};

}  // namespace Kesto::Localization
