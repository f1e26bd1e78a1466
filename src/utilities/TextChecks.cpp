/*
 * Validates UTF-8, counts its code points and finds where to cut it without splitting one. The
 * last two only tell continuation bytes (10xxxxxx) from the rest, so their results mean something
 * only for text that IsValidUtf8 accepts.
 */
#include "utilities/TextChecks.h"

namespace TextChecks {

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
        unsigned char c = byte(i);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        // The minimum is the smallest code point that needs this length: C0 80 decodes to 0, which
        // is below 0x80, so it is rejected as overlong.
        unsigned minimum = 0, code = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2, minimum = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, minimum = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, minimum = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        // Must come before the loop, which would otherwise read past the end of a truncated
        // sequence. The subtraction cannot wrap because i is below the size here.
        if (text.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) return false;
            code = (code << 6) | (byte(i + k) & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::size_t PrefixBytes(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // This byte starts the first code point that is not wanted, so its index is the cut.
            // For a two-byte character followed by "a", a count of 1 returns 2; a count at or
            // above the total falls through to the full size.
            if (seen == count) return i;
            ++seen;
        }
    }
    return text.size();
}

}  // namespace TextChecks
