#pragma once
// An editable line of text. A click focuses it and starts the platform's text
// input (so an IME can compose Chinese); typed text is appended, Backspace
// removes the last character, Return or a press elsewhere ends the edit.
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Text;
class Graphic;

class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
  public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // code points; 0: no limit
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    void SetText(const std::string& value);
    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnDeselect() override { DeactivateInputField(); }
    void Update() override;
    void OnDisable() override;

    // Appends typed text within the limit; Backspace erases one code point (exposed for tests).
    void Type(const std::string& utf8);
    void Backspace();

  private:
    void Refresh();
    std::string _text;
    bool _focused = false;
};

}  // namespace platform
