/*
 * Tests prefixes and suffixes of UTF-8 and UTF-16 text, with one template serving both view types.
 * Units are compared exactly, so case matters, and an empty target matches any text.
 */
#include "utilities/pooling/KestoStringExtensions.h"

namespace {

template <class View>
bool StartsWith(View origin, View target) {
    return target.size() <= origin.size() && origin.compare(0, target.size(), target) == 0;
}

// Compared from the last unit backwards: names that share a long prefix differ at the end.
template <class View>
bool EndsWith(View origin, View target) {
    // Without this check o would run below 0 in the loop and index outside the text.
    if (target.size() > origin.size()) return false;
    size_t o = origin.size(), t = target.size();
    // For "ab.png" and ".png" this compares g, n, p and the dot, then ends with t at 0.
    while (t > 0)
        if (origin[--o] != target[--t]) return false;
    return true;
}

}  // namespace

bool KestoStringExtensions::FastStartsWith(std::string_view origin, std::string_view target) {
    return StartsWith(origin, target);
}
bool KestoStringExtensions::FastEndsWith(std::string_view origin, std::string_view target) {
    return EndsWith(origin, target);
}
bool KestoStringExtensions::FastStartsWith(std::u16string_view origin, std::u16string_view target) {
    return StartsWith(origin, target);
}
bool KestoStringExtensions::FastEndsWith(std::u16string_view origin, std::u16string_view target) {
    return EndsWith(origin, target);
}
