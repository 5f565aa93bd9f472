#pragma once
// Everything the item catalogue file holds: the two catalogue roots and the shared shell and field models.
#include <memory>
#include <vector>

#include "account/catalogue/BaseAssets.h"
#include "account/catalogue/FieldModel.h"
#include "account/catalogue/ShellModel.h"
#include "account/catalogue/TowerAssets.h"

namespace varnhold {

struct Catalogue {
    varnhold::TowerAssets TowerAssets;
    varnhold::BaseAssets BaseAssets;
    std::vector<std::shared_ptr<const ShellModel>> shells;
    std::vector<std::shared_ptr<const FieldModel>> fields;
};

}  // namespace varnhold
