/*
 * Small accessors that go through the owner or engine pointer, which must be set before use.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace varnhold::platform {

Transform& Component::transform() const { return owner->transform(); }

const ObjectTable& Object::Table() const { return engine->Objects(); }

}  // namespace varnhold::platform
