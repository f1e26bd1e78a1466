/*
 * Chooses a language package by the device's language name and copies its pairs into static maps,
 * which the getters then search by key. Init must run, or LoadLanguage be given a package, before
 * lookups find anything. The state is shared by the whole process and has no locking here.
 */
#include "KestoLocalization/KestoLocalization.h"

#include <algorithm>
#include <cctype>

#include "KestoLocalization/LocalizationError.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"

namespace Kesto::Localization {
namespace {

// Works byte by byte; the unsigned char parameter matters because tolower is undefined for
// negative char values.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Replaces the old contents entirely. With a duplicate key the first pair wins, as emplace leaves
// an existing entry alone.
template <class MapT, class Pairs>
void Fill(MapT& map, const Pairs& pairs) {
    map.clear();
    map.reserve(pairs.size());
    for (const auto& pair : pairs) map.emplace(pair.key, pair.value);
}

// A missing key gives a value-initialized result: a null pointer for sprites and fonts, 0 for font
// sizes.
template <class MapT>
auto Find(const MapT& map, std::string_view key) -> typename MapT::mapped_type {
    auto it = map.find(key);
    return it == map.end() ? typename MapT::mapped_type{} : it->second;
}

}  // namespace

void KestoLocalization::Init() {
    if (!s_settings) {
        std::shared_ptr<LocalizationSettings> settings = LocalizationSettings::LoadDefaultSettings();
        if (!settings)
            throw LocalizationError(
                "Failed to load default localization settings. Please create one at first.");
        s_settings = std::move(settings);
    }
    // The index is not checked here, so the default language must be a valid position in the list.
    LoadLanguage(
        s_settings->languagePackages[static_cast<size_t>(FindLanguageIndexMatchingSystem(*s_settings))]);
}

int KestoLocalization::FindLanguageIndexMatchingSystem(const LocalizationSettings& settings) {
    const std::string system = Lower(platform::DeviceInfo::SystemLanguageName());
    platform::Log::Info("System lang: " + system);
    for (size_t i = 0; i < settings.languagePackages.size(); ++i) {
        const auto& package = settings.languagePackages[i];
        // An unnamed package would be "contained" in every language and swallow them all.
        if (!package || package->LanguageName().empty()) continue;
        // The first package whose name occurs in the system name wins, so list order matters:
        // "ChineseSimplified" matches a package named "Chinese".
        if (system.find(Lower(package->LanguageName())) != std::string::npos) return static_cast<int>(i);
    }
    return settings.defaultLanguage;
}

// Null or the package already in use changes nothing.
void KestoLocalization::LoadLanguage(const std::shared_ptr<LanguagePackage>& languagePackage) {
    if (!languagePackage || languagePackage == s_currentLanguagePackage) return;
    Fill(s_localizedText, languagePackage->GetTextPairs());
    Fill(s_localizedSprite, languagePackage->GetSpritePairs());
    Fill(s_localizedFont, languagePackage->GetFontPairs());
    Fill(s_localizedFontSize, languagePackage->GetFontSizeParis());
    // Set last: if a getter above throws, the same package can still be loaded again.
    s_currentLanguagePackage = languagePackage;
}

std::string KestoLocalization::GetText(std::string_view key) {
    auto it = s_localizedText.find(key);
    if (it != s_localizedText.end()) return it->second;
    platform::Log::Error(key);
    return {};
}

std::shared_ptr<platform::Sprite> KestoLocalization::GetSprite(std::string_view key) {
    return Find(s_localizedSprite, key);
}

std::shared_ptr<platform::Font> KestoLocalization::GetFont(std::string_view key) {
    return Find(s_localizedFont, key);
}

int KestoLocalization::GetFontSize(std::string_view levelKey) {
    return Find(s_localizedFontSize, levelKey);
}

std::shared_ptr<platform::Font> KestoLocalization::GetTmpFont() {
    return s_currentLanguagePackage ? s_currentLanguagePackage->TMP_Font() : nullptr;
}

// The word must be lower case, since only the package name is lowered. False while no package is
// loaded.
bool KestoLocalization::LanguageNameContains(std::string_view word) {
    return s_currentLanguagePackage &&
           Lower(s_currentLanguagePackage->LanguageName()).find(word) != std::string::npos;
}

bool KestoLocalization::IsEnglish() {
    return LanguageNameContains("english");
}

bool KestoLocalization::IsChinese() {
    return LanguageNameContains("chinese");
}

// Returns a reference to one of the arguments, so both must outlive its use. Any language but
// Chinese gets the English name.
const std::string& KestoLocalization::PickName(const std::string& chineseName,
                                               const std::string& englishName) {
    return IsChinese() ? chineseName : englishName;
}

void KestoLocalization::Reset() {
    s_settings.reset();
    s_currentLanguagePackage.reset();
    s_localizedText.clear();
    s_localizedSprite.clear();
    s_localizedFont.clear();
    s_localizedFontSize.clear();
}

}  // namespace Kesto::Localization
