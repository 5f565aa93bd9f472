#pragma once
// Description of the area visual that a field tower puts under each unit in its range.
#include <string>
#include <vector>

#include "account/catalogue/ModelPart.h"

namespace varnhold {

struct FieldModel {
    std::string name;
    std::vector<ModelPart> parts;
};

}  // namespace varnhold
