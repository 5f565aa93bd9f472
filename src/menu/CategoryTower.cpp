/*
 * Finds a page's icon holder by position, so it must stay the first child.
 */
#include "menu/CategoryTower.h"

#include "platform/core/GameObject.h"

namespace varnhold {

platform::Transform* CategoryTower::content() const {
    const platform::Transform& page = transform();
    return page.childCount() > 0 ? page.GetChild(0) : nullptr;
}

}  // namespace varnhold
