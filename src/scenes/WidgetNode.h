#pragma once
// One widget of a window as the menu's data file describes it: a named rectangle with optional parts
// (image, text, button, slider, input field, canvas) and its children, in drawing order.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace varnhold {

struct WidgetNode {
    // Anchors and pivot as fractions of the parent's rectangle; position is the pivot's offset from the
    // anchors' reference point and size the size beyond the anchors' span, both in canvas pixels.
    struct Rect {
        platform::Vector2 anchorMin{0.5f, 0.5f};
        platform::Vector2 anchorMax{0.5f, 0.5f};
        platform::Vector2 pivot{0.5f, 0.5f};
        platform::Vector2 position;
        platform::Vector2 size{100.0f, 100.0f};
    };
    struct Image {
        std::string sprite;  // empty: a plain rectangle
        platform::Color color = platform::Color::white();
        bool raycastTarget = true;
    };
    struct Text {
        std::string text;  // may hold rich-text tags
        int fontSize = 36;
        platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter;
        platform::Color color = platform::Color::white();
        bool wrap = false;     // break lines at the rectangle's width
        bool richText = true;  // off: tags are shown as written (names from players)
        bool raycastTarget = false;
    };
    struct Button {
        bool interactable = true;
    };
    struct Slider {
        float minValue = 0.0f;
        float maxValue = 1.0f;
        float value = 0.0f;
        bool wholeNumbers = false;
        bool interactable = false;  // bars show values unless the layout lets the player drag them
        platform::Slider::Direction direction = platform::Slider::Direction::LeftToRight;
    };
    struct Scrollbar {
        float value = 0.0f;
        float size = 0.2f;  // the handle's length as a part of the bar
        int numberOfSteps = 0;
        bool interactable = false;  // bars show values unless the layout lets the player drag them
        platform::Scrollbar::Direction direction = platform::Scrollbar::Direction::LeftToRight;
    };
    struct InputField {
        int characterLimit = 0;     // 0: no limit
        std::string textComponent;  // name of the child that shows the text
        std::string placeholder;    // name of the child shown while the text is empty, or empty
    };
    struct Canvas {
        int sortingOrder = 0;
        bool overrideSorting = true;
        // A root canvas: 0 fits the 1080 reference width to the screen, 1 the 1920 height.
        float matchWidthOrHeight = 0.0f;
    };

    std::string name;
    Rect rect;
    bool active = true;
    // An item of a list (a tip, a menu button): the names below it need only be unique within it.
    bool item = false;
    // A viewport: what is below it is drawn, and reached by the pointer, only inside its rectangle.
    bool clip = false;
    std::optional<Image> image;
    std::optional<Text> text;
    std::optional<Button> button;
    std::optional<Slider> slider;
    std::optional<Scrollbar> scrollbar;
    std::optional<InputField> inputField;
    std::optional<Canvas> canvas;
    std::vector<WidgetNode> children;
};

}  // namespace varnhold
