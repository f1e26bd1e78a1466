#pragma once
// The device language as an English name without spaces, the way phone engines report it: "English",
// "ChineseSimplified", "ChineseTraditional", "Chinese" (no script or region given), "Japanese", ...
// "Unknown" for a language outside the list.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SystemLanguage {
  public:
    // From a POSIX locale ("zh_CN.UTF-8", "pt_BR@euro", "C") or a language tag ("zh-Hant-TW").
    // "C", "POSIX" and an empty locale read as English.
    static std::string FromLocale(std::string_view locale);

    // The language of the process environment: LC_ALL, else LC_MESSAGES, else LANG; the first entry of
    // LANGUAGE comes first unless the locale is C/POSIX, as with gettext.
    static std::string FromEnvironment();

    // A value for `--lang`: a language name (any case, "chinesetraditional") or a locale/tag ("zh_TW").
    // Nothing when it names no known language.
    static std::optional<std::string> Parse(std::string_view value);
};

}  // namespace platform
