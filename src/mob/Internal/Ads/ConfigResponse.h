#pragma once
// The ad-configuration server's answer about one application version.
#include <optional>
#include <string>
#include <string_view>

namespace Kesto::Mob::Internal::Ads {

struct ConfigResponse {
    int status = 0;  // 1: the server has an answer for this application
    std::string msg;
    int ads_enabled = 0;  // 1: ads allowed for `version`
    std::string version;

    // A JSON object; members that are missing keep their defaults and unknown members are ignored, but a
    // member of the wrong type (a status of "1", a version of 2) makes the whole answer unusable: a server
    // that talks nonsense is not trusted to switch ads off.
    static std::optional<ConfigResponse> Parse(std::string_view text);
};

}  // namespace Kesto::Mob::Internal::Ads
