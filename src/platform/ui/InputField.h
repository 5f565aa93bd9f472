#pragma once
// A text entry widget: tapping focuses it, the front end (or a test) types into it, and ending the edit
// reports.
#include <string>
#include <string_view>

#include "platform/input/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetEvent.h"

namespace varnhold::platform {

class InputField : public Selectable, public IPointerClickHandler {
public:
    // Raised with the whole text after each change.
    WidgetEvent<const std::string&> onValueChanged;
    // Raised with the text when the edit ends (submitted, focus lost, field disabled).
    WidgetEvent<const std::string&> onEndEdit;
    // Shows the text when set; the field keeps it in step.
    Ref<Text> textComponent;

    // Shown while the text is empty; null for none.
    Graphic* placeholder() const { return placeholderGraphic.Get(); }
    void SetPlaceholder(Graphic* graphic);

    const std::string& text() const { return content; }
    // Cleaned (no broken UTF-8, no control characters) and cut to the character limit (counted in
    // characters, not bytes); raises onValueChanged on a change.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    // 0: no limit. A lower limit shortens the current text.
    int characterLimit() const { return limit; }
    void SetCharacterLimit(int value);

    // Typing: appends what is left after cleaning and fits under the limit; ignored unless focused and
    // interactable.
    void AppendText(std::string_view typed);
    // Removes the last character; ignored unless focused and interactable.
    void Backspace();

    bool isFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnDisable() override;

private:
    void Store(std::string_view value, bool notify);
    void ShowPlaceholder();

    Ref<Graphic> placeholderGraphic;
    std::string content;
    int limit = 0;
    bool focused = false;
};

}  // namespace varnhold::platform
