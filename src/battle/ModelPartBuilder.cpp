/*
 * Turns each part of a model description into a child object with its own offset, scale and mesh
 * renderer.
 */
#include "battle/ModelPartBuilder.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace varnhold {

platform::MeshRenderer& ModelPartBuilder::AddPart(platform::GameObject& parent, std::string name,
                                                  const ModelPart& part) {
    platform::GameObject& child = parent.GetEngine().CreateGameObject(std::move(name), &parent.transform());
    child.transform().SetLocalPosition(part.offset);
    child.transform().SetLocalScale(part.size);
    auto& renderer = child.AddComponent<platform::MeshRenderer>();
    // The renderer returned to the caller is already complete; AddParts ignores it.
    renderer.material = {std::string(EnumName(part.shape)), part.color};
    return renderer;
}

void ModelPartBuilder::AddParts(platform::GameObject& parent, const std::vector<ModelPart>& parts) {
    // Numbering starts at 0, so three parts become "Part 0", "Part 1" and "Part 2".
    for (size_t i = 0; i < parts.size(); ++i) AddPart(parent, "Part " + std::to_string(i), parts[i]);
}

}  // namespace varnhold
