/*
 * Builds an item catalogue as JSON in memory and runs it through the real catalogue loader, so
 * account tests need no data files. Small builders nest into one another: a part goes into levels
 * and unit models, levels go into towers, and Document joins towers, units, one shell and one
 * field. A call to Document makes a fresh value, so a test may alter its copy without touching
 * another test.
 */
#include "account/AccountTestCatalogue.h"

#include <gtest/gtest.h>

#include "account/catalogue/CatalogueLoader.h"

namespace varnhold::testing {

namespace {

using Json = nlohmann::json;

// One grey unit box serves wherever the document needs a shape; the account tests look at ids,
// levels and prices rather than looks.
Json Part() { return {{"shape", "box"}, {"color", "#808080FF"}, {"size", {1, 1, 1}}}; }

// Level names join tower and number, so level 3 of "One" is "One/3".
Json Level(const std::string& tower, int lvl, bool range) {
    Json level = {{"name", tower + "/" + std::to_string(lvl)}, {"body", {Part()}}, {"shellPoint", {0, 1, 0}}};
    if (range) {
        // "Pebble" must match the name of the shell in Document, as "Glow" below must match the
        // field.
        level["turret"] = {{"offset", {0, 1, 0}}, {"parts", {Part()}}};
        level["shell"] = "Pebble";
    } else {
        // A tower that does not shoot has the turret key with a null value, not a missing key, and
        // names a field in place of a shell.
        level["turret"] = nullptr;
        level["field"] = "Glow";
    }
    return level;
}

// Damage depends on the id, so towers can be told apart by it: tower 1 has 10 + 1 = 11, the figure
// the upgrade test in the account tests starts from.
Json Tower(int id, const std::string& name, const std::string& category, const std::string& attack,
           const std::string& rarity) {
    Json levels = Json::array();
    // Levels run from 1 to 9. The upgrade test expects a tower to stop at level 9, so changing
    // this bound changes its numbers.
    for (int lvl = 1; lvl <= 9; ++lvl) levels.push_back(Level(name, lvl, attack == "Range"));
    return {{"id", id},
            {"towerName", name},
            {"categoriesTower", category},
            {"typeAttack", attack},
            {"icon", "icon"},
            {"damage", 10 + id},
            {"rangeAttack", 3.0},
            {"attackSpeed", 1.0},
            {"manaCost", 3},
            {"cooldown", 5},
            {"haveEffect", false},
            {"towerEffect", "Poison"},
            {"backgroundIcon", "bg"},
            {"price", 100},
            {"currency", "Gold"},
            {"currencyUpgrade", "Gems"},
            {"upgradePrice", 5},
            {"typeRarity", rarity},
            {"description", ""},
            {"levelTemplates", levels}};
}

// The needed level cycles with the id: units 0 to 7 need levels 1 to 8, and unit 8 is back at 1 +
// 8 % 8 = 1.
Json Unit(int id, const std::string& attack) {
    const std::string name = "Unit" + std::to_string(id);
    Json model = {
        {"name", name},
        {"parts", {Part()}},
        {"agent",
         {{"radius", 0.3}, {"height", 1}, {"maxSpeed", 3}, {"acceleration", 8}, {"angularSpeed", 360}}},
        {"obstacle", {{"radius", 0.3}, {"height", 1}}},
        {"hpBar",
         {{"offset", {0, 1, 0}}, {"size", {1, 0.1}}, {"color", "#00FF00FF"}, {"enemyColor", "#FF0000FF"}}},
        {"enemyColor", "#FF0000FF"},
        {"spawnShellPosition", {0, 1, 0}},
        {"shell", nullptr},
        {"animation", {{"attackClip", "Swing"}}}};
    // "Range" and "RangeMelee" both get a shell and a release delay; a "Melee" unit keeps the null
    // shell and has no delay key.
    if (attack != "Melee") {
        model["shell"] = "Pebble";
        model["animation"]["shellReleaseDelay"] = 0.25;
    }
    return {{"id", id},
            {"name", name},
            {"typeAttack", attack},
            {"HP", 100},
            {"speed", 1.5},
            {"attackRange", 1.0},
            {"damage", 10},
            {"manaCost", 2},
            {"cooldown", 3.0},
            {"attackSpeed", 1.0},
            {"needLevel", 1 + id % 8},
            {"defence", 0},
            {"icon", "icon"},
            {"background", "bg"},
            {"price", 100},
            {"buyCurrency", "Gold"},
            {"priceUpgrade", 10},
            {"upgradeCurrency", "Gold"},
            {"typeRarity", "Normal"},
            {"description", ""},
            {"unitTemplate", model}};
}

}  // namespace

// In nlohmann's brace syntax a list becomes an object when its elements are pairs led by a string,
// and an array otherwise. That is why {shell} and {Part()} below give arrays of one element.
Json AccountTestCatalogue::Document() {
    Json shell = {{"name", "Pebble"},
                  {"speed", 2.0},
                  {"massDmg", false},
                  {"radius", 0.0},
                  {"bullet", Part()},
                  {"particle", Part()},
                  {"damageParticle", {{"name", "Pebble Hit"}, {"timePlay", 0.5}, {"parts", {Part()}}}}};
    Json field = {{"name", "Glow"}, {"parts", {Part()}}};
    Json towers = {
        Tower(0, "Zero", "Damage", "Range", "Normal"),    Tower(1, "One", "Damage", "Range", "Normal"),
        Tower(2, "Two", "Splash", "Range", "Great"),      Tower(3, "Three", "Debuff", "Field", "Epic"),
        Tower(4, "Four", "Damage", "Field", "Legendary"), Tower(5, "Five", "Splash", "Range", "Normal"),
        Tower(6, "Six", "Debuff", "Range", "Great")};
    Json units = Json::array();
    // Ids follow the order in the array, so unit n is also entry n of the base's unit list.
    for (int id = 0; id < 9; ++id)
        units.push_back(Unit(id, id == 1 ? "Range" : id == 2 ? "RangeMelee" : "Melee"));
    Json castle = {{"Name", "Test Keep"},
                   {"HP", 1000},
                   {"MP", 10},
                   {"MPStep", 1},
                   {"Defence", 10},
                   {"CastleTemplate",
                    {{"name", "Castle/TestKeep"},
                     {"parts", {Part()}},
                     {"flags", {Part()}},
                     {"enemyFlagColor", "#FF0000FF"}}}};
    Json base = {{"Name", "Testers"}, {"castle", castle}, {"mobAssets", units}};
    return {{"shells", {shell}}, {"fields", {field}}, {"towers", towers}, {"bases", {base}}};
}

std::shared_ptr<const Catalogue> AccountTestCatalogue::Load() { return Load(Document()); }

// EXPECT is used since gtest's ASSERT macros need a function returning void. A failed load is
// therefore recorded against the running test, but control still goes back to the caller with
// whatever catalogue the result holds.
std::shared_ptr<const Catalogue> AccountTestCatalogue::Load(const Json& document) {
    auto result = CatalogueLoader::LoadJson(document, "test.json");
    EXPECT_TRUE(result) << result.error;
    return result.catalogue;
}

}  // namespace varnhold::testing
