#pragma once
// Immediate-mode debug drawing from components' OnGUI: labels and boxes in
// screen pixels with the origin at the top left and y down (the convention
// such overlays are written in), and a tiny layout of areas and rows.
// Calls record commands for the current frame; the GUI painter draws them,
// and headless runs (or tests) can read them back.
#include <string>
#include <vector>

#include "platform/render/Rect.h"
#include "platform/ui/GUIStyle.h"

namespace platform {

struct GUICommand {
    enum class Kind { Label, Box } kind;
    Rect rect;  // top-left origin, y down
    std::string text;
    GUIStyle style;
};

class GUI {
  public:
    static void Label(const Rect& rect, const std::string& text, const GUIStyle& style = {});
    static void Box(const Rect& rect, Color color);

    // The painter's frame: clear, run every OnGUI, then read the commands.
    static void BeginFrame();
    static const std::vector<GUICommand>& commands();

  private:
    friend class GUILayout;
    static std::vector<GUICommand>& Commands();
};

class GUILayout {
  public:
    static void BeginArea(const Rect& area);
    static void EndArea();
    static void BeginHorizontal();
    static void EndHorizontal();
    // Placed after the previous element: below it, or beside it inside a horizontal row.
    static void Label(const std::string& text, const GUIStyle& style = {});
    // Layout state back to empty (the painter does it every frame).
    static void Reset();
};

}  // namespace platform
