#pragma once
// A small, valid item catalogue for account tests, as a JSON document that tests may damage on purpose.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "account/catalogue/Catalogue.h"

namespace varnhold::testing {

struct AccountTestCatalogue {
    // Towers 0 to 6; categories Damage, Damage, Splash, Debuff, Damage, Splash, Debuff; every rarity present.
    // One base "Testers" with nine units (0 Melee, 1 Range, 2 RangeMelee, the rest Melee).
    static nlohmann::json Document();
    // The document loaded; fails the calling test when it does not load.
    static std::shared_ptr<const Catalogue> Load();
    static std::shared_ptr<const Catalogue> Load(const nlohmann::json& document);
};

}  // namespace varnhold::testing
