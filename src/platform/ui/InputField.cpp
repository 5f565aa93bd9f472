/*
 * Keeps a field's text, its shown copy and its placeholder in step by sending every edit through
 * Store, which cleans, cuts, compares and only then notifies. Focus is shared with the engine's
 * Input: activating registers the field there, and deactivating clears it and reports the final
 * text.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Utf8Text.h"

namespace varnhold::platform {

// Whatever reaches the field, typed or set, is cleaned first: broken UTF-8 and control characters never
// enter its text.
void InputField::Store(std::string_view value, bool notify) {
    std::string clean = Utf8Text::Clean(value);
    // The cut is made at the byte length of the first characters, so no multi-byte character is
    // split: with limit 2, "aéb" keeps 3 bytes.
    if (limit > 0) clean.resize(Utf8Text::FirstCharacters(clean, static_cast<size_t>(limit)).size());
    // Typing into a full field ends here, without an event.
    if (clean == content) return;
    content = std::move(clean);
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

void InputField::SetText(std::string_view value) { Store(value, true); }

void InputField::SetTextWithoutNotify(std::string_view value) { Store(value, false); }

void InputField::SetCharacterLimit(int value) {
    limit = value < 0 ? 0 : value;
    // Store builds its cleaned copy before it assigns content, so content itself may be passed in.
    Store(content, true);
}

void InputField::AppendText(std::string_view typed) {
    if (!focused || !IsInteractable() || typed.empty()) return;
    Store(content + std::string(typed), true);
}

void InputField::Backspace() {
    if (!focused || !IsInteractable() || content.empty()) return;
    Store(Utf8Text::WithoutLastCharacter(content), true);
}

void InputField::ActivateInputField() {
    if (focused || !IsInteractable()) return;
    Input* input = Input::Of(GetEngine());
    if (input) input->SetFocusedField(this);  // ends the edit of the field focused before
    focused = true;
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before the calls below, so a nested deactivation from either of them returns at once
    // and onEndEdit is not raised twice.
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
