#pragma once
// Checks for names and other text that come from files the player or a modder can edit.
#include <cstddef>
#include <string_view>

namespace TextChecks {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Number of code points of well-formed UTF-8 text (continuation bytes are not counted).
std::size_t CodePointCount(std::string_view text);

// Byte length of the first `count` code points of well-formed UTF-8 text.
std::size_t PrefixBytes(std::string_view text, std::size_t count);

}  // namespace TextChecks
