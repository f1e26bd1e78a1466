#pragma once
// Ordinal prefix and suffix tests without locale rules. For valid UTF-8 a byte
// match is the same as a match of UTF-16 code units, so both forms agree.
#include <string_view>

class KestoStringExtensions {
  public:
    static bool FastStartsWith(std::string_view origin, std::string_view target);
    static bool FastEndsWith(std::string_view origin, std::string_view target);
    static bool FastStartsWith(std::u16string_view origin, std::u16string_view target);
    static bool FastEndsWith(std::u16string_view origin, std::u16string_view target);
};
