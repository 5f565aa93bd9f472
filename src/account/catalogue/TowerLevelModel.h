#pragma once
// Description of one level's tower template: body, optional turret, shell point and shell or field.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/catalogue/FieldModel.h"
#include "account/catalogue/ModelPart.h"
#include "account/catalogue/ShellModel.h"

namespace varnhold {

struct TowerLevelModel {
    // The part that turns towards the target; its own frame has +z towards the target.
    struct Turret {
        platform::Vector3 offset;
        std::vector<ModelPart> parts;
    };

    std::string name;
    std::vector<ModelPart> body;
    std::optional<Turret> turret;
    // Where shells leave: in the turret's frame when there is a turret, else in the tower's.
    platform::Vector3 shellPoint;
    // A Range tower fires `shell`; a Field tower raises `field`.
    std::shared_ptr<const ShellModel> shell;
    std::shared_ptr<const FieldModel> field;
};

}  // namespace varnhold
