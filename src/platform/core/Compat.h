#pragma once
// The few standard-library pieces that not every toolchain of ours ships, so that the shared code is
// written once against the standard spelling:
// - the browser build's libc++ has coroutines only under std::experimental; the names the engine uses
//   are brought into std there;
// - its std::from_chars reads integers only; FromChars reads floating point there too.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

namespace platform {
namespace compat {

// std::from_chars for floating point in the general format, through strtod: the same accepted text
// (no leading spaces, no '+', no hexadecimal), the same end and the same errors.
template <class T>
std::from_chars_result ParseFloat(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || *p == '+' || *p == ' ' || (*p >= '\t' && *p <= '\r'))
        return {first, std::errc::invalid_argument};
    // "0x1p3" is read by from_chars as 0 followed by other text; strtod would read all of it as hex.
    if (last - p > 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) last = p + 1;
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    T parsed;
    if constexpr (std::is_same_v<T, float>) {
        parsed = std::strtof(text.c_str(), &end);
    } else if constexpr (std::is_same_v<T, double>) {
        parsed = std::strtod(text.c_str(), &end);
    } else {
        parsed = std::strtold(text.c_str(), &end);
    }
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

}  // namespace compat

// std::from_chars, for floating point also where the library reads only integers.
template <class T, class... Base>
std::from_chars_result FromChars(const char* first, const char* last, T& value, Base... base) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    if constexpr (std::is_floating_point_v<T>)
        return compat::ParseFloat(first, last, value);
    else
#endif
        return std::from_chars(first, last, value, base...);
}

}  // namespace platform
