#include "platform/ui/InputField.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace varnhold::platform {

namespace {
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `count` characters of UTF-8 text; a broken sequence is cut as bytes, never read past the end.
std::string FirstCharacters(std::string_view text, int count) {
    size_t end = 0;
    for (int seen = 0; end < text.size(); ++end) {
        if (!IsContinuationByte(text[end]) && seen++ == count) break;
    }
    return std::string(text.substr(0, end));
}
}  // namespace

void InputField::Store(std::string value, bool notify) {
    if (limit > 0) value = FirstCharacters(value, limit);
    if (value == content) return;
    content = std::move(value);
    if (Text* shown = textComponent.Get()) shown->text = content;
    ShowPlaceholder();
    if (notify) onValueChanged.Invoke(content);
}

void InputField::SetPlaceholder(Graphic* graphic) {
    placeholderGraphic = graphic;
    ShowPlaceholder();
}

void InputField::ShowPlaceholder() {
    if (Graphic* shown = placeholderGraphic.Get()) shown->SetEnabled(content.empty());
}

void InputField::SetText(std::string_view value) { Store(std::string(value), true); }

void InputField::SetTextWithoutNotify(std::string_view value) { Store(std::string(value), false); }

void InputField::SetCharacterLimit(int value) {
    limit = value < 0 ? 0 : value;
    Store(content, true);
}

void InputField::AppendText(std::string_view typed) {
    if (!focused || !IsInteractable() || typed.empty()) return;
    Store(content + std::string(typed), true);
}

void InputField::Backspace() {
    if (!focused || !IsInteractable() || content.empty()) return;
    size_t end = content.size() - 1;
    while (end > 0 && IsContinuationByte(content[end])) --end;
    Store(content.substr(0, end), true);
}

void InputField::ActivateInputField() {
    if (focused || !IsInteractable()) return;
    Input* input = Input::Of(GetEngine());
    if (input) input->SetFocusedField(this);  // ends the edit of the field focused before
    focused = true;
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    focused = false;
    if (Input* input = Input::Of(GetEngine())) input->ClearFocusedField(this);
    onEndEdit.Invoke(content);
}

void InputField::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button == 0) ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

}  // namespace varnhold::platform
