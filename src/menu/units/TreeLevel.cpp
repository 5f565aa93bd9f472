/*
 * Recolours one level mark's text and swaps its line's sprite, skipping a part not set.
 */
#include "menu/units/TreeLevel.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace varnhold {

void TreeLevel::SetColor(platform::Color color, const std::string& sprite) {
    if (levelText) levelText->color = color;
    if (line) line->sprite = sprite;
}

}  // namespace varnhold
