#pragma once
// Copies of a vector with one coordinate replaced or increased.
#include "platform/math/Vector3.h"

namespace varnhold::VectorExtension {

platform::Vector3 SetX(platform::Vector3 vector, float x);
platform::Vector3 SetY(platform::Vector3 vector, float y);
platform::Vector3 SetZ(platform::Vector3 vector, float z);
platform::Vector3 AddX(platform::Vector3 vector, float x);
platform::Vector3 AddY(platform::Vector3 vector, float y);
platform::Vector3 AddZ(platform::Vector3 vector, float z);

}  // namespace varnhold::VectorExtension
