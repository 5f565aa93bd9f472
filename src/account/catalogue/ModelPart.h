#pragma once
// One solid of a model description: what the front end draws for a part of a tower, unit, castle or shell.
#include <array>
#include <string_view>

#include "account/catalogue/EconomyEnums.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace varnhold {

// Round shapes stand along the frame's +y axis; a cone's apex points up.
enum class ModelShape : int32_t { Box = 0, Sphere = 1, Cylinder = 2, Cone = 3, Capsule = 4 };

template <>
struct EnumNames<ModelShape> {
    static constexpr std::array<std::string_view, 5> names{"box", "sphere", "cylinder", "cone", "capsule"};
};

struct ModelPart {
    ModelShape shape = ModelShape::Box;
    platform::Color color;
    // Full extents along x, y and z.
    platform::Vector3 size;
    // Position in the parent's frame (+y up, +z forward).
    platform::Vector3 offset;
};

}  // namespace varnhold
