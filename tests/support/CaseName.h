#pragma once
// Readable names for the cases of parameterised tests: the parts are joined with '_' and reduced to the
// letters, digits and underscores a test name may hold ("-0.5" reads "minus0p5", bytes beyond ASCII as
// hex, any other character as '_').
#include <cstdio>
#include <sstream>
#include <string>

template <class... Parts>
std::string CaseName(const Parts&... parts) {
    std::ostringstream joined;
    bool first = true;
    ((joined << (first ? "" : "_") << parts, first = false), ...);
    const std::string text = joined.str();
    std::string name;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool digitNext = i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
            name += static_cast<char>(c);
        } else if (c == '-' && digitNext) {
            name += "minus";
        } else if (c == '.' && digitNext && !name.empty() && name.back() >= '0' && name.back() <= '9') {
            name += 'p';
        } else if (c >= 0x80) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", c);
            name += hex;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    return name.empty() ? "Empty" : name;
}
