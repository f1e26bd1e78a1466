/*
 * Converts key codes to names and back through one shared table, where a key's enum value is its
 * index.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace platform {
namespace {

// Must follow the order of KeyCode: a name missing at the end still compiles and leaves an empty
// entry, while one too many does not.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames{
    "None",       "A",         "B",          "C",           "D",
    "E",          "F",         "G",          "H",           "I",
    "J",          "K",         "L",          "M",           "N",
    "O",          "P",         "Q",          "R",           "S",
    "T",          "U",         "V",          "W",           "X",
    "Y",          "Z",         "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",     "Alpha9",    "Space",      "Return",      "Escape",
    "Backspace",  "Tab",       "UpArrow",    "DownArrow",   "LeftArrow",
    "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",  "F1",         "F2",          "F3",
    "F4",         "F5",        "F6",         "F7",          "F8",
    "F9",         "F10",       "F11",        "F12"};

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    auto index = static_cast<size_t>(key);
    // A negative key wraps to a huge index, so this one comparison rejects both ends; Count also
    // gives "None".
    return index < kNames.size() ? kNames[index] : std::string_view("None");
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        // Exact, case-sensitive match: "None" yields KeyCode::None, while "g" yields nullopt.
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

}  // namespace platform
