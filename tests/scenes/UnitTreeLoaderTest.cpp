/*
 * Checks the unit tree data in two stages. LoadJson reads the JSON by itself and reports damage by
 * entry and field, while Check compares a loaded layout with a base's units and the widget nodes
 * of the menu scene. Both tests start from the same small valid tree and spoil one thing at a
 * time, so an expected message can come from one cause only.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SceneDevice.h"
#include "scenes/UnitTreeLoader.h"

namespace varnhold::testing {
namespace {

using Json = nlohmann::json;

// The smallest tree used here: a root cell, one cell that depends on it and is listed after it, a
// skill and one level mark.
Json SmallTree() {
    return Json::parse(R"({
        "priceRelearn": 30, "branchSeconds": 1.0,
        "cells": [{"node": "cellMilitia", "unit": "Militia", "root": true},
                  {"node": "cellArcher", "unit": "Archer", "previous": ["cellMilitia"],
                   "branches": ["branchArcherFork"]}],
        "skill": {"node": "skillItem", "previous": ["cellArcher"]},
        "levels": [{"node": "level1", "level": 0}]})");
}

TEST(UnitTreeLoader, DamagedFilesNameTheEntryAndTheField) {
    struct Case {
        const char* name;
        std::function<void(Json&)> damage;
        std::string error;
    };
    // The brace list {"cellKnight"} becomes a JSON array of one string, hence "previous[0]" in the
    // message. Level 90 is the first value past the allowed 0 to 89.
    const Case cases[] = {
        {"no cells", [](Json& j) { j.erase("cells"); }, "unit_tree.json: field \"cells\" is missing"},
        {"prerequisite later", [](Json& j) { j["cells"][1]["previous"] = {"cellKnight"}; },
         "unit_tree.json: cells[1]: field \"previous[0]\" must name a cell listed before this one"},
        {"two roots", [](Json& j) { j["cells"][1]["root"] = true; },
         "unit_tree.json: field \"cells\" must hold exactly one root cell"},
        {"no way in", [](Json& j) { j["cells"][1].erase("previous"); },
         "unit_tree.json: cells[1]: field \"previous\" must name a cell unless root is set"},
        {"level out of range", [](Json& j) { j["levels"][0]["level"] = 90; },
         "unit_tree.json: levels[0]: field \"level\" must be between 0 and 89"},
        {"unknown key", [](Json& j) { j["skill"]["price"] = 3; },
         "unit_tree.json: skill: field \"price\" is not known"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so damage does not pile up.
        Json document = SmallTree();
        c.damage(document);
        auto loaded = UnitTreeLoader::LoadJson(document, "unit_tree.json");
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_EQ(loaded.error, c.error) << c.name;
    }
}

TEST(UnitTreeLoader, TheTreeMustShowUnitsOfTheBaseOnNodesOfTheWindow) {
    auto assets = SceneDevice::ShippedAssets();
    ASSERT_TRUE(assets);
    const BaseData& base = *assets->catalogue->BaseAssets[0];
    auto tree = UnitTreeLoader::LoadJson(SmallTree(), "unit_tree.json");
    ASSERT_TRUE(tree) << tree.error;
    EXPECT_EQ(UnitTreeLoader::Check(*tree.layout, base, assets->menuScene), std::nullopt);
    tree.layout->cells[1].unit = "Dragon";
    EXPECT_EQ(UnitTreeLoader::Check(*tree.layout, base, assets->menuScene),
              "unit_tree.json: cells[1]: field \"unit\" names no unit of base \"Human\" (\"Dragon\")");
    // The unit is put right before the level node is spoiled, so that the second message is not
    // hidden behind the first.
    tree.layout->cells[1].unit = "Archer";
    tree.layout->levels[0].node = "level99";
    EXPECT_EQ(UnitTreeLoader::Check(*tree.layout, base, assets->menuScene),
              "unit_tree.json: levels[0]: node \"level99\" is not in the UnitShopWindow tree");
}

}  // namespace
}  // namespace varnhold::testing
