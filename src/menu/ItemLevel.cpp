/*
 * Writes an integer level into its label, if there is one.
 */
#include "menu/ItemLevel.h"

#include <fmt/format.h>

#include "platform/ui/Text.h"

namespace varnhold {

void ItemLevel::DisplayLevel(int value) {
    if (levelText) levelText->text = fmt::format("{0}", value);
}

}  // namespace varnhold
