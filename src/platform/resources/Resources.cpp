/*
 * Reads assets by name in two steps: Content::Resolve checks the name and finds the file, then
 * ReadFile fetches its bytes.
 */
#include "platform/resources/Resources.h"

#include "platform/core/Log.h"
#include "platform/resources/Content.h"

namespace platform {

std::optional<std::string> Resources::Load(std::string_view name) {
    std::string error;
    auto file = Content::Resolve(Content::AssetsFolder(), name, error);
    std::optional<std::string> bytes = file ? Content::ReadFile(*file, error) : std::nullopt;
    // `error` comes from whichever step failed.
    if (!bytes) Log::Error("Resource '" + std::string(name) + "' cannot be loaded: " + error);
    return bytes;
}

bool Resources::Exists(std::string_view name) {
    std::string error;
    // The reason is dropped, so asking for an absent file logs nothing.
    return Content::Resolve(Content::AssetsFolder(), name, error).has_value();
}

}  // namespace platform
