#include "mob/Internal/Ads/ConfigResponse.h"

#include "platform/json/Json.h"

namespace Kesto::Mob::Internal::Ads {
namespace {

// Reads the member when present; false when it is present with a value that does not fit.
template <class T>
bool ReadIfPresent(const platform::Json& object, const char* name, T& field) {
    return !object.contains(name) || platform::ReadMember(object, name, field);
}

}  // namespace

std::optional<ConfigResponse> ConfigResponse::Parse(std::string_view text) {
    std::string error;
    std::optional<platform::Json> json = platform::ParseJson(text, error);
    if (!json || !json->is_object()) return std::nullopt;
    ConfigResponse response;
    if (!ReadIfPresent(*json, "status", response.status) || !ReadIfPresent(*json, "msg", response.msg) ||
        !ReadIfPresent(*json, "ads_enabled", response.ads_enabled) ||
        !ReadIfPresent(*json, "version", response.version)) {
        return std::nullopt;
    }
    return response;
}

}  // namespace Kesto::Mob::Internal::Ads
