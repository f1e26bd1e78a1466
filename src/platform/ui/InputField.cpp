/*
 * Keeps UTF-8 text and a focus flag, and mirrors both into the text and placeholder graphics.
 * Typed text and Backspace both end in SetText, the one place that changes the string and raises
 * onValueChanged.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/TextInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Skips the 10xxxxxx continuation bytes, so a Latin letter plus a three-byte Chinese character is
// 4 bytes but 2 code points.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void InputField::SetText(const std::string& value) {
    if (value == _text) return;
    _text = value;
    Refresh();
    onValueChanged.Invoke(_text);
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) t->text = _text;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(_text.empty() && !_focused);
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) return;
    _focused = true;
    TextInput::TakeCommitted();  // text typed before the focus belongs to nobody
    RectTransform* rt = GetComponent<RectTransform>();
    TextInput::Start(rt ? rt->screenRect() : Rect());
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before onEndEdit, so a listener that gets back here, or a later deselect or disable,
    // does not end the same edit twice.
    _focused = false;
    TextInput::Stop();
    Refresh();
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Type(const std::string& utf8) {
    std::string next = _text;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the sequence length: 0xE4 gives 3. The next line shortens a sequence
        // that would run past the end of the input.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        n = std::min(n, utf8.size() - i);
        if (c == '\n' || c == '\r') {
            i += n;
            continue;  // one line only
        }
        if (characterLimit > 0 && CodePoints(next) >= size_t(characterLimit)) break;
        next += utf8.substr(i, n);
        i += n;
    }
    SetText(next);
}

void InputField::Backspace() {
    if (_text.empty()) return;
    size_t end = _text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) --end;
    SetText(_text.substr(0, end));
}

void InputField::Update() {
    if (!_focused) return;
    // Taken before Return is checked, so text committed in the same frame is part of what
    // onEndEdit receives.
    std::string typed = TextInput::TakeCommitted();
    if (!typed.empty()) Type(typed);
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

}  // namespace platform
