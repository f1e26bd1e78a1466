#pragma once
#include <optional>
#include <string>
#include <string_view>

// Keeps the stored profile from being plain readable JSON. Texts are UTF-8 throughout.
class Obfuscator {
  public:
    // Standard Base64 of the bytes of data, one line, '=' padded.
    static std::string Encode(std::string_view data);
    // The text behind a Base64 value, or nothing when the value is not valid Base64.
    static std::optional<std::string> Decode(std::string_view data);
};
