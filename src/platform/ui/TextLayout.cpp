/*
 * Breaks coloured runs into measured lines. Split cuts the runs into single code points that keep
 * their colour, Layout picks the break positions among these pieces, and MakeLine joins each range
 * back into runs. Working on pieces lets a line break fall inside a run without losing its colour.
 */
#include "platform/ui/TextLayout.h"

#include <SDL_ttf.h>

#include "platform/ui/Font.h"

namespace platform {
namespace {

struct Piece {
    std::string utf8;  // one code point
    std::optional<Color> color;
    uint32_t codepoint = 0;
};

// The lead byte gives the length of each code point, and a byte that is no valid lead becomes a
// piece of its own. The bytes E4 B8 AD have length 3; the mask 0x0F keeps 4, and adding six bits
// from each following byte gives 0x4E2D.
std::vector<Piece> Split(const std::vector<TextRun>& runs) {
    std::vector<Piece> pieces;
    for (const TextRun& run : runs) {
        const std::string& s = run.text;
        for (size_t i = 0; i < s.size();) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
            // A sequence cut off by the end of the run must not read past it.
            n = std::min(n, s.size() - i);
            uint32_t cp = n == 1 ? c : (c & (0xFF >> (n + 1)));
            for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            pieces.push_back(Piece{s.substr(i, n), run.color, cp});
            i += n;
        }
    }
    return pieces;
}

// Scripts without spaces may break before any of their characters.
bool BreaksAnywhere(uint32_t cp) {
    return cp >= 0x2E80;
}

// Neighbouring pieces of equal colour are joined again. The width is measured on the whole line at
// once instead of being summed from its pieces.
TextLine MakeLine(const std::vector<Piece>& pieces, size_t from, size_t to, TTF_Font* face) {
    TextLine line;
    std::string all;
    for (size_t i = from; i < to; ++i) {
        const Piece& p = pieces[i];
        bool same = !line.runs.empty() && line.runs.back().color.has_value() == p.color.has_value() &&
                    (!p.color || *line.runs.back().color == *p.color);
        if (same)
            line.runs.back().text += p.utf8;
        else
            line.runs.push_back(TextRun{p.utf8, p.color});
        all += p.utf8;
    }
    line.width = TextLayout::Measure(face, all);
    return line;
}

}  // namespace

// An empty string, a missing face or a failed measurement counts as width 0.
float TextLayout::Measure(TTF_Font* face, const std::string& utf8) {
    if (!face || utf8.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(face, utf8.c_str(), &w, &h) != 0) return 0;
    return float(w);
}

TextLayoutResult TextLayout::Layout(const std::vector<TextRun>& runs, Font& font, int pixelSize,
                                    float wrapWidth, float lineSpacing) {
    TextLayoutResult result;
    TTF_Font* face = font.AtSize(pixelSize);
    if (!face) return result;
    result.lineHeight = float(TTF_FontLineSkip(face)) * lineSpacing;
    std::vector<Piece> pieces = Split(runs);

    size_t start = 0;
    auto emit = [&](size_t from, size_t to) { result.lines.push_back(MakeLine(pieces, from, to, face)); };
    // The <= gives an empty text one empty line, and a text ending in a newline an empty last
    // line.
    while (start <= pieces.size()) {
        size_t end = start;
        while (end < pieces.size() && pieces[end].utf8 != "\n") ++end;
        // One paragraph [start, end): greedy filling.
        size_t lineStart = start;
        if (wrapWidth > 0) {
            std::string text;
            size_t lastBreak = std::string::npos;  // a line may end before this piece
            for (size_t i = start; i < end; ++i) {
                std::string candidate = text + pieces[i].utf8;
                // A line takes at least one piece, however narrow the wrap width, so the loop
                // always moves on.
                if (i > lineStart && Measure(face, candidate) > wrapWidth) {
                    // Without a break position on this line, the word itself is split before piece
                    // i.
                    size_t cut = lastBreak != std::string::npos && lastBreak > lineStart ? lastBreak : i;
                    // Spaces at the break belong to neither line, so they do not shift centred or
                    // right-aligned text.
                    size_t lineEnd = cut;
                    while (lineEnd > lineStart && pieces[lineEnd - 1].utf8 == " ") --lineEnd;
                    emit(lineStart, lineEnd);
                    lineStart = cut;
                    while (lineStart < end && pieces[lineStart].utf8 == " ") ++lineStart;
                    lastBreak = std::string::npos;
                    text.clear();
                    // Pieces after the break were already read and start the new line. If "ab cd"
                    // overflows at d, the cut is 3, "ab" is emitted, text becomes "c" and the
                    // candidate "cd".
                    for (size_t k = lineStart; k < i; ++k) text += pieces[k].utf8;
                    candidate = text + pieces[i].utf8;
                    if (i < lineStart) {  // the break swallowed this space
                        continue;
                    }
                }
                text = candidate;
                if (pieces[i].utf8 == " ") lastBreak = i + 1;
                if (BreaksAnywhere(pieces[i].codepoint)) lastBreak = i + 1;
                // Allows a break before such a character too, as when one follows a Latin word
                // without a space.
                if (i + 1 < end && BreaksAnywhere(pieces[i + 1].codepoint)) lastBreak = i + 1;
            }
        }
        // The paragraph's last line, or the whole paragraph when nothing wrapped.
        emit(lineStart, end);
        if (end >= pieces.size()) break;
        start = end + 1;
    }
    for (const TextLine& l : result.lines) result.width = std::max(result.width, l.width);
    result.height = result.lineHeight * float(result.lines.size());
    return result;
}

}  // namespace platform
