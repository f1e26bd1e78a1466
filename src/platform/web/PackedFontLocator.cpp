// FontLocator in the page: no fontconfig, one font packed with the content. scripts/web subsets
// WenQuanYi Micro Hei to the glyphs of the language packages and names, so every pattern gets that file.
#include <filesystem>

#include "platform/ui/FontLocator.h"

namespace platform {

std::optional<std::string> FontLocator::Find(std::string_view) {
    static constexpr const char* kPacked = "/fonts/game.ttf";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(kPacked, ec)) return std::nullopt;
    return std::string(kPacked);
}

}  // namespace platform
