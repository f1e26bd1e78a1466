#pragma once
// The words of the menu screens by localization key, in the language the device (or --lang) asks
// for. One door, so the screens never hold a text of their own.
#include <string>
#include <string_view>

namespace MenuTexts {

std::string Get(std::string_view key);
// Font size of a size level ("title", "normal", ...).
int FontSize(std::string_view level);
// Whether the texts in use are Chinese (rank names come in two spellings).
bool Chinese();

}  // namespace MenuTexts
