/*
 * Records labels and boxes in one process-wide command list and works out where layout elements
 * go. GUILayout keeps a stack of scopes, each with an area and a cursor: a label is placed at the
 * top scope's cursor, which then advances past it. BeginFrame empties both, so a scope left open
 * does not leak into the next frame.
 */
#include "platform/ui/GUI.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace platform {
namespace {

struct Scope {
    Rect area;
    Vector2 cursor{0, 0};  // next element's top left, relative to the area
    bool horizontal = false;
    // The tallest element in the row so far; EndHorizontal moves the enclosing scope down by it.
    float rowHeight = 0;
};

std::vector<Scope>& Scopes() {
    static std::vector<Scope> scopes;
    return scopes;
}

Vector2 MeasureLabel(const std::string& text, const GUIStyle& style) {
    static std::shared_ptr<Font> font = Font::Default();
    // A rough size when there is no font: 10 bytes of text at size 20 give 120 by 24.
    if (!font) return {float(text.size()) * style.fontSize * 0.6f, float(style.fontSize) * 1.2f};
    TextLayoutResult r = TextLayout::Layout({{text, std::nullopt}}, *font, style.fontSize, 0);
    return {r.width, r.height};
}

}  // namespace

std::vector<GUICommand>& GUI::Commands() {
    static std::vector<GUICommand> commands;
    return commands;
}

const std::vector<GUICommand>& GUI::commands() {
    return Commands();
}

void GUI::BeginFrame() {
    Commands().clear();
    GUILayout::Reset();
}

void GUI::Label(const Rect& rect, const std::string& text, const GUIStyle& style) {
    Commands().push_back(GUICommand{GUICommand::Kind::Label, rect, text, style});
}

void GUI::Box(const Rect& rect, Color color) {
    GUIStyle style;
    // A box has no text, so its fill travels in the text colour, where the painter reads it.
    style.textColor = color;
    Commands().push_back(GUICommand{GUICommand::Kind::Box, rect, {}, style});
}

void GUILayout::Reset() {
    Scopes().clear();
}

void GUILayout::BeginArea(const Rect& area) {
    Scopes().push_back(Scope{area});
}

void GUILayout::EndArea() {
    if (!Scopes().empty()) Scopes().pop_back();
}

void GUILayout::BeginHorizontal() {
    // Layout calls outside any area get an implicit one at the screen's top left, big enough never
    // to matter as a limit.
    if (Scopes().empty()) BeginArea(Rect(0, 0, 1e6f, 1e6f));
    Scope row = Scopes().back();
    // The row's area starts at the enclosing cursor: an area at (10, 20) with its cursor at (0,
    // 30) puts the row at (10, 50).
    row.area = Rect(row.area.x + row.cursor.x, row.area.y + row.cursor.y, row.area.width, row.area.height);
    row.cursor = Vector2(0);
    row.horizontal = true;
    row.rowHeight = 0;
    Scopes().push_back(row);
}

void GUILayout::EndHorizontal() {
    // An end without an open row is ignored, so it cannot pop an area's scope.
    if (Scopes().size() < 2 || !Scopes().back().horizontal) return;
    float height = Scopes().back().rowHeight;
    Scopes().pop_back();
    Scopes().back().cursor.y += height;
}

void GUILayout::Label(const std::string& text, const GUIStyle& style) {
    if (Scopes().empty()) BeginArea(Rect(0, 0, 1e6f, 1e6f));
    Scope& s = Scopes().back();
    Vector2 size = MeasureLabel(text, style);
    GUI::Label(Rect(s.area.x + s.cursor.x, s.area.y + s.cursor.y, size.x, size.y), text, style);
    if (s.horizontal) {
        s.cursor.x += size.x;
        s.rowHeight = std::max(s.rowHeight, size.y);
    } else {
        s.cursor.y += size.y;
    }
}

}  // namespace platform
