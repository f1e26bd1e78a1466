#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Standard Base64 (RFC 4648 alphabet with '+', '/' and '=' padding), one line, no line breaks.
std::string Base64Encode(std::string_view bytes);

// The bytes behind a Base64 text, or nothing when the text is not canonical Base64: a length that is not a
// multiple of four, a character outside the alphabet (whitespace included), padding anywhere but in the last
// one or two places, or padding bits that are not zero.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace platform
