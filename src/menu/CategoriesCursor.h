#pragma once
// The marker over the category labels of a tower grid; a tapped label turns the pages to its category.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace varnhold {

namespace platform {
class Text;
}
class Swiper;

class CategoriesCursor : public platform::Behaviour {
public:
    static constexpr float kMoveDuration = 0.5f;

    // One label per page, in page order; they share the cursor's parent.
    std::vector<platform::Ref<platform::Text>> categories;
    platform::Ref<Swiper> swiper;
    platform::Color currentCategory = platform::Color::white();
    platform::Color anotherCategories = platform::Color::white();

    // Wired to label `index`.
    void SelectCategories(int index);
    // Slides the cursor under label `index` and lights that label.
    void MoveToTargetCategories(int index);
};

}  // namespace varnhold
