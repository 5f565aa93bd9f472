/*
 * Turns the object by rotateSpeed degrees each fixed step; multiplying on the right keeps the turn
 * about its own y axis.
 */
#include "battle/entities/TextRotate.h"

#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace varnhold {

void TextRotate::FixedUpdate() {
    platform::Transform& own = transform();
    own.SetLocalRotation(own.localRotation() *
                         platform::Quaternion::AngleAxis(rotateSpeed, {0.0f, 1.0f, 0.0f}));
}

}  // namespace varnhold
