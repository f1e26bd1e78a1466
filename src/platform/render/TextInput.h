#pragma once
// Text typed while a text field has focus: committed text (after the IME
// finishes a word) and the composition still being edited. The event pump
// feeds it; the focused input field takes the committed text each frame.
#include <string>

#include "platform/render/Rect.h"

namespace platform {

class TextInput {
  public:
    // Asks the platform for text events (and an on-screen keyboard or IME near `area`, in pixels).
    static void Start(const Rect& area);
    static void Stop();
    static bool active() { return s_active; }

    static void Commit(const std::string& text) { s_committed += text; }
    static void SetComposition(const std::string& text) { s_composition = text; }
    static const std::string& composition() { return s_composition; }
    // Everything committed since the last call.
    static std::string TakeCommitted();
    static void Clear();

  private:
    static inline bool s_active = false;
    static inline std::string s_committed;
    static inline std::string s_composition;
};

}  // namespace platform
