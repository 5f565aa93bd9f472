#pragma once
// Builds the drawn solids of a template (tower, unit, castle, shell) from its model description.
#include <string>
#include <vector>

#include "account/catalogue/ModelPart.h"

namespace varnhold {

namespace platform {
class GameObject;
class MeshRenderer;
}  // namespace platform

class ModelPartBuilder {
public:
    // One child object drawing the part: the front end reads the shape from the material's name and the
    // extents from the scale.
    static platform::MeshRenderer& AddPart(platform::GameObject& parent, std::string name,
                                           const ModelPart& part);
    // Every part as a child named "Part <index>".
    static void AddParts(platform::GameObject& parent, const std::vector<ModelPart>& parts);
};

}  // namespace varnhold
