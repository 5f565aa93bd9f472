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
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace varnhold::platform
