/*
 * Turns marked-up text into runs of plain text, each with an optional colour. Parse makes one pass
 * over the text, collecting visible characters and keeping the open colours on a stack; a colour
 * tag closes the run collected so far and then changes the stack. ParseColor decides whether a
 * colour tag counts as one, and Strip joins the text of Parse's runs, so both agree on what is
 * visible.
 */
#include "platform/ui/RichText.h"

#include <cctype>

namespace platform {
namespace {

// Returns -1 for a character that is no hex digit. The cast matters because tolower is undefined
// for negative char values.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool SameColor(const std::optional<Color>& a, const std::optional<Color>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view v) {
    // The length check keeps a lone quote from matching itself as both ends, where size() - 2
    // would wrap around.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        // Alpha stays 1 when only six digits are given: #FF8000 gives 1, 128/255 (about 0.502), 0,
        // 1.
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size() / 2; ++i) {
            int hi = Hex(v[i * 2]), lo = Hex(v[i * 2 + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[i] = float(hi * 16 + lo) / 255.0f;
        }
        return Color(channels[0], channels[1], channels[2], channels[3]);
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named names[] = {
        {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}}};
    // Names match exactly, case included, so "Red" is no colour.
    for (const Named& n : names)
        if (v == n.name) return n.color;
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    std::string current;
    auto colour = [&]() -> std::optional<Color> {
        if (stack.empty()) return std::nullopt;
        return stack.back();
    };
    // Uses the colour on top of the stack now, so it must run before a push or pop.
    auto flush = [&] {
        if (current.empty()) return;
        if (!runs.empty() && SameColor(runs.back().color, colour()))
            runs.back().text += current;
        else
            runs.push_back(TextRun{current, colour()});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag.substr(0, 6) == "color=") {
                    if (auto c = ParseColor(tag.substr(6))) {
                        flush();
                        stack.push_back(*c);
                    } else {
                        handled = false;
                    }
                } else if (tag == "/color") {
                    if (!stack.empty()) {
                        flush();
                        stack.pop_back();
                    } else {
                        handled = false;
                    }
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                           tag.substr(0, 5) == "size=") {
                    // Weight, slant and size changes are not drawn; the words still are.
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unhandled '<' is added alone, and scanning resumes right after it: "a<<b>x" becomes
        // "a<x".
        current += text[i++];
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const TextRun& r : Parse(text)) out += r.text;
    return out;
}

}  // namespace platform
