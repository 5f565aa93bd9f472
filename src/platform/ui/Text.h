#pragma once
// A line or block of text in a widget rectangle; the front end lays it out and draws it.
#include <string>

#include "platform/ui/Graphic.h"

namespace varnhold::platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    // Wrap breaks lines at the rectangle's width; Overflow keeps each line whole.
    enum class HorizontalWrapMode { Wrap, Overflow };

    std::string text;  // may hold rich-text tags (<color=...>, <size=...>)
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Overflow;
    // Off: tags are shown as typed (names and other text from outside).
    bool supportRichText = true;
};

}  // namespace varnhold::platform
