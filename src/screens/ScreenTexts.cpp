#include "screens/ScreenTexts.h"

#include <array>
#include <utility>

namespace ScreenTexts {

namespace {
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kEnglish{{
    {"start_go", "GO!"},
    {"result_full_no", "You placed #{0}"},
    {"result_no", "#"},
}};
}  // namespace

std::string English(std::string_view key) {
    for (const auto& [k, text] : kEnglish)
        if (k == key) return std::string(text);
    return std::string(key);
}

std::string Format(std::string_view key, int value) {
    std::string text = English(key);
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

}  // namespace ScreenTexts
