#pragma once
// The rich-text markup texts may carry: <color=#RRGGBB> (or #RRGGBBAA, or a
// colour name) ... </color>, nestable, plus <b>, <i> and <size=n> which are
// accepted and dropped. Anything that is not a well-formed tag stays as text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct TextRun {
    std::string text;
    std::optional<Color> color;  // none: the text's own colour
    bool operator==(const TextRun&) const = default;
};

class RichText {
  public:
    // Neighbouring runs of the same colour are merged; empty runs are dropped.
    static std::vector<TextRun> Parse(std::string_view text);
    // The visible characters only.
    static std::string Strip(std::string_view text);
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace platform
