/*
 * Turns locale strings, environment variables and user input into English language names through
 * one table of codes. FromEnvironment picks a locale string and hands it to FromLocale, while
 * Parse tries the table's names first and falls back to FromLocale. Chinese takes its own path,
 * because its name depends on script and region as well as on the code.
 */
#include "platform/device/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace platform {
namespace {

// Several codes may share a name, as "he" and "iw" do. FromLocale handles "zh" before it searches
// here, so the three "zh" rows serve Parse, which matches by name. The last row has an empty code,
// and both searches skip it.
constexpr std::array<std::pair<const char*, const char*>, 49> kLanguages{{
    {"af", "Afrikaans"},
    {"ar", "Arabic"},
    {"eu", "Basque"},
    {"be", "Belarusian"},
    {"bg", "Bulgarian"},
    {"ca", "Catalan"},
    {"zh", "Chinese"},
    {"cs", "Czech"},
    {"da", "Danish"},
    {"nl", "Dutch"},
    {"en", "English"},
    {"et", "Estonian"},
    {"fo", "Faroese"},
    {"fi", "Finnish"},
    {"fr", "French"},
    {"de", "German"},
    {"el", "Greek"},
    {"he", "Hebrew"},
    {"iw", "Hebrew"},
    {"is", "Icelandic"},
    {"id", "Indonesian"},
    {"in", "Indonesian"},
    {"it", "Italian"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"lv", "Latvian"},
    {"lt", "Lithuanian"},
    {"nb", "Norwegian"},
    {"nn", "Norwegian"},
    {"no", "Norwegian"},
    {"pl", "Polish"},
    {"pt", "Portuguese"},
    {"ro", "Romanian"},
    {"ru", "Russian"},
    {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"},
    {"bs", "SerboCroatian"},
    {"sk", "Slovak"},
    {"sl", "Slovenian"},
    {"es", "Spanish"},
    {"sv", "Swedish"},
    {"th", "Thai"},
    {"tr", "Turkish"},
    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
    {"hu", "Hungarian"},
    {"zh", "ChineseSimplified"},
    {"zh", "ChineseTraditional"},
    {"", "Unknown"},
}};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A variable set to an empty text counts as unset, so the next one in line gets its turn.
const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Codeset and modifier are cut off first, so "C.UTF-8" counts as "C".
bool IsPosixDefault(std::string_view locale) {
    std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    return base.empty() || base == "C" || base == "POSIX";
}

// Script first (zh-Hans, zh@Hant), then region: the regions that write traditional characters.
std::string Chinese(const std::string& rest) {
    if (rest.find("hant") != std::string::npos) return "ChineseTraditional";
    if (rest.find("hans") != std::string::npos) return "ChineseSimplified";
    for (const char* region : {"tw", "hk", "mo"}) {
        // A match at position 0 is a prefix test, so "tw.utf-8" from "zh_TW.UTF-8" still counts as
        // "tw".
        if (rest.rfind(region, 0) == 0) return "ChineseTraditional";
    }
    // What is left names some other region or modifier: "cn.utf-8" ends up here.
    if (!rest.empty()) return "ChineseSimplified";
    return "Chinese";
}

}  // namespace

std::string SystemLanguage::FromLocale(std::string_view locale) {
    if (IsPosixDefault(locale)) return "English";
    // language[_territory][.codeset][@modifier] or language[-script][-region]
    size_t end = locale.find_first_of("_-.@");
    // Without a separator, end is npos and the whole text is the code.
    std::string code = Lower(locale.substr(0, end));
    if (code == "zh") {
        std::string rest = end == std::string_view::npos ? "" : Lower(locale.substr(end + 1));
        // The codeset says nothing about the script ("zh.UTF-8"); the modifier may ("zh@Hant").
        if (end != std::string_view::npos && locale[end] == '.') {
            size_t at = rest.find('@');
            // "zh.UTF-8@hant" leaves "hant", while "zh.UTF-8" leaves nothing and reads as plain
            // Chinese.
            rest = at == std::string::npos ? "" : rest.substr(at + 1);
        }
        return Chinese(rest);
    }
    for (const auto& [iso, name] : kLanguages) {
        if (*iso && code == iso) return name;
    }
    return "Unknown";
}

std::string SystemLanguage::FromEnvironment() {
    const char* locale = Env("LC_ALL");
    if (!locale) locale = Env("LC_MESSAGES");
    if (!locale) locale = Env("LANG");
    std::string_view effective = locale ? locale : "";
    if (!IsPosixDefault(effective)) {
        if (const char* list = Env("LANGUAGE")) {
            std::string_view first(list);
            first = first.substr(0, first.find(':'));
            if (!first.empty()) {
                std::string name = FromLocale(first);
                // An unknown first entry falls back to the locale; later entries of the list are
                // not tried.
                if (name != "Unknown") return name;
            }
        }
    }
    return FromLocale(effective);
}

std::optional<std::string> SystemLanguage::Parse(std::string_view value) {
    if (value.empty()) return std::nullopt;
    const std::string lowered = Lower(value);
    for (const auto& entry : kLanguages) {
        // Lowering both sides lets "chinesetraditional" match, and the table's own spelling is
        // returned.
        if (*entry.first && lowered == Lower(entry.second)) return std::string(entry.second);
    }
    std::string name = FromLocale(value);
    // FromLocale reads "C" and "POSIX" as English, which suits an environment but not a language
    // somebody asked for, so they are refused here.
    if (name == "Unknown" || IsPosixDefault(value)) return std::nullopt;
    return name;
}

}  // namespace platform
