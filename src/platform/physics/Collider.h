#pragma once
// A shape that rays (and so pointer presses on world objects) can hit; only while enabled and active.
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Ray.h"

namespace varnhold::platform {

class Collider : public Behaviour {
public:
    // The nearest hit in front of the ray's origin within `maxDistance`; a ray starting inside misses.
    bool Raycast(const Ray& ray, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity()) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape's own test, on a unit-length ray; no checks of state or distance.
    virtual std::optional<RaycastHit> Intersect(const Ray& ray) const = 0;

private:
    uint64_t order = 0;
};

}  // namespace varnhold::platform
