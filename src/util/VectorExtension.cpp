/*
 * Builds a new vector from the one passed in. The argument is taken by value, so the caller's
 * vector stays as it was and the result must be assigned to have an effect.
 */
#include "util/VectorExtension.h"

namespace varnhold::VectorExtension {

using platform::Vector3;

Vector3 SetX(Vector3 vector, float x) { return {x, vector.y, vector.z}; }
Vector3 SetY(Vector3 vector, float y) { return {vector.x, y, vector.z}; }
Vector3 SetZ(Vector3 vector, float z) { return {vector.x, vector.y, z}; }
Vector3 AddX(Vector3 vector, float x) { return {vector.x + x, vector.y, vector.z}; }
Vector3 AddY(Vector3 vector, float y) { return {vector.x, vector.y + y, vector.z}; }
Vector3 AddZ(Vector3 vector, float z) { return {vector.x, vector.y, vector.z + z}; }

}  // namespace varnhold::VectorExtension
