#pragma once
// Draws the object's mesh with one material; the front end reads it, the game swaps materials.
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace varnhold::platform {

class MeshRenderer : public Component {
public:
    Material material;
    bool enabled = true;
    bool castShadows = true;
    bool receiveShadows = true;
    bool useLightProbes = true;
};

}  // namespace varnhold::platform
