#pragma once
// Font files found through fontconfig. SDL2_ttf has no glyph fallback, so the
// game asks for one font covering Chinese and Latin ("sans:lang=zh-cn", which
// gives WenQuanYi Micro Hei on Debian).
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class FontLocator {
  public:
    static constexpr const char* kDefaultPattern = "sans:lang=zh-cn";
    // The best file for a fontconfig pattern; nothing when fontconfig has no fonts at all.
    static std::optional<std::string> Find(std::string_view pattern);
};

}  // namespace platform
