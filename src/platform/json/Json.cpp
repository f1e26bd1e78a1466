/*
 * Wraps the library's parser and serializer: malformed text comes back as nullopt plus a message,
 * and invalid UTF-8 is replaced on output.
 */
#include "platform/json/Json.h"

namespace platform {

std::optional<Json> ParseJson(std::string_view text, std::string& error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::string DumpJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform
