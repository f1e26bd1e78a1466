/*
 * Resolves a fontconfig pattern to the path of a font file that exists on disk, or to nothing if
 * any step fails.
 */
#include "platform/ui/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

namespace platform {

std::optional<std::string> FontLocator::Find(std::string_view pattern) {
    if (!FcInit()) return std::nullopt;
    std::string text(pattern);
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str()));
    if (!pat) return std::nullopt;
    // Both substitutions must come before FcFontMatch, which expects the configured rules and
    // defaults to be filled in already.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::optional<std::string> path;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        // The string belongs to the match, so it is copied before the match is destroyed below.
        std::string found(reinterpret_cast<const char*>(file));
        if (std::filesystem::exists(found)) path = found;
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    return path;
}

}  // namespace platform
