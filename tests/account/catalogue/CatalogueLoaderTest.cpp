/*
 * Loads catalogues from a file, from text and from a parsed document, and checks either the
 * entries that come out or the error text. A load gives back a result that converts to true on
 * success and otherwise carries a message locating the fault. The shipped catalogue is checked for
 * coverage, while the fault table breaks one rule at a time in copies of a small valid test
 * document.
 */
#include <gtest/gtest.h>

#include <set>

#include "account/AccountTestCatalogue.h"
#include "account/catalogue/CatalogueLoader.h"

namespace varnhold {
namespace {

using testing::AccountTestCatalogue;
using Json = nlohmann::json;

// Loads a damaged document and returns its message. The check inside is non-fatal, so a document
// that loads by mistake is flagged and the caller's comparison still runs.
std::string ErrorOf(const Json& document) {
    auto result = CatalogueLoader::LoadJson(document, "catalogue.json");
    EXPECT_FALSE(result) << "expected a load error";
    return result.error;
}

TEST(CatalogueLoader, ShippedCatalogueLoadsCleanAndCoversTheGame) {
    auto result =
        CatalogueLoader::LoadFile(std::filesystem::path(VARNHOLD_SOURCE_DATA_DIR) / "catalogue.json");
    ASSERT_TRUE(result) << result.error;
    const Catalogue& catalogue = *result.catalogue;

    const auto& towers = catalogue.TowerAssets.towerDataList;
    ASSERT_GE(towers.size(), 8u);
    // Sets drop repeats, so their sizes below count the distinct values that the shipped towers
    // use.
    std::set<TypeAttack> attacks;
    std::set<CategoriesTower> categories;
    std::set<TowerEffect> effects;
    std::set<TypeRarity> rarities;
    for (size_t i = 0; i < towers.size(); ++i) {
        // The id must equal the list index; the chest tests look towers up that way.
        EXPECT_EQ(towers[i]->idItem(), static_cast<int>(i));
        // Levels count from 1, so 9 asks for the last of the nine templates.
        EXPECT_NE(towers[i]->GetTowerWithLvl(9), nullptr);
        attacks.insert(towers[i]->TypeAttack());
        categories.insert(towers[i]->CategoriesTower());
        if (towers[i]->HaveEffect()) effects.insert(towers[i]->TowerEffect());
        rarities.insert(towers[i]->towerShopSettings.typeRarity);
    }
    EXPECT_EQ(attacks, (std::set<TypeAttack>{TypeAttack::Range, TypeAttack::Field}));
    EXPECT_EQ(categories.size(), 3u);
    EXPECT_EQ(effects.size(), 2u);
    EXPECT_EQ(rarities.size(), 4u);

    // Fatal on failure, because BaseAssets[0] is read further down.
    ASSERT_GE(catalogue.BaseAssets.size(), 3u);
    std::set<std::string> castles;
    for (const auto& base : catalogue.BaseAssets) castles.insert(base->castle->Name);
    EXPECT_EQ(castles.size(), catalogue.BaseAssets.size());

    const auto& units = catalogue.BaseAssets[0]->mobAssets;
    ASSERT_EQ(units.size(), 9u);
    std::set<TypeAttack> unitAttacks;
    std::set<int> levels;
    for (const auto& unit : units) {
        unitAttacks.insert(unit->TypeAttack());
        levels.insert(unit->NeedLevel());
        // RangeMelee units need a shell too; only pure Melee may go without one.
        if (unit->TypeAttack() != TypeAttack::Melee) {
            EXPECT_NE(unit->UnitTemplate()->shell, nullptr) << unit->Name();
        }
    }
    EXPECT_EQ(unitAttacks,
              (std::set<TypeAttack>{TypeAttack::Range, TypeAttack::Melee, TypeAttack::RangeMelee}));
    // A std::set is sorted: its first element is the lowest level needed and its last the highest.
    EXPECT_EQ(*levels.begin(), 1);
    EXPECT_EQ(*levels.rbegin(), 8);
}

TEST(CatalogueLoader, ReadsEntriesWithDerivedRarityAndColour) {
    auto catalogue = AccountTestCatalogue::Load();
    ASSERT_TRUE(catalogue);
    const TowerData& field = *catalogue->TowerAssets.towerDataList[3];
    EXPECT_EQ(field.Name(), "Three");
    EXPECT_EQ(field.Rarity().TypeRarity, TypeRarity::Epic);
    EXPECT_EQ(field.Rarity().NeedLevel, 8);
    EXPECT_EQ(field.GetTowerWithLvl(1)->name, "Three/1");
    EXPECT_EQ(field.GetTowerWithLvl(9)->name, "Three/9");
    // The two towers differ in their parts: this one carries a field and no turret, the one below
    // a shell and a turret.
    EXPECT_EQ(field.GetTowerWithLvl(1)->field->name, "Glow");
    EXPECT_FALSE(field.GetTowerWithLvl(1)->turret.has_value());
    const TowerData& range = *catalogue->TowerAssets.towerDataList[1];
    EXPECT_EQ(range.GetTowerWithLvl(2)->shell->name, "Pebble");
    EXPECT_TRUE(range.GetTowerWithLvl(2)->turret.has_value());

    const MobData& archer = *catalogue->BaseAssets[0]->mobAssets[1];
    EXPECT_EQ(archer.ColorTypeMob(), platform::Color(1.0f, 0.8f, 0.01f, 1.0f));
    EXPECT_FLOAT_EQ(archer.UnitTemplate()->animation.shellReleaseDelay, 0.25f);
    // Unit 0 has no shell and still loads, whereas the fault table shows that unit 1 is refused
    // without one.
    EXPECT_EQ(catalogue->BaseAssets[0]->mobAssets[0]->UnitTemplate()->shell, nullptr);
}

// Each row damages one field of the valid test document and names the message that must result.
struct FaultCase {
    const char* what;
    // A plain function pointer: the lambdas below convert to it only because they capture nothing.
    void (*damage)(Json&);
    // Compared in full, so rewording a loader message means changing its row here.
    const char* message;
};

// The rows rely on the layout of the test document: seven towers, ids 0 to 6, with 4 the only
// Legendary one, and a single base of nine units. Counts are cut from the end, as in erase(6),
// which leaves six towers whose ids still match their positions; removing an earlier one would
// also break the id rule. Turning tower 4 into an Epic leaves no Legendary, so the fault is
// reported for the list and not for an entry.
const FaultCase faultCases[] = {
    {"missing field", [](Json& d) { d["towers"][3].erase("damage"); },
     "catalogue.json: towers[3] (\"Three\"): field \"damage\" is missing"},
    {"number as text", [](Json& d) { d["towers"][3]["attackSpeed"] = "fast"; },
     "catalogue.json: towers[3] (\"Three\"): field \"attackSpeed\" must be a number"},
    {"fraction for an integer", [](Json& d) { d["towers"][0]["manaCost"] = 2.5; },
     "catalogue.json: towers[0] (\"Zero\"): field \"manaCost\" must be an integer"},
    {"unknown enumeration name", [](Json& d) { d["towers"][2]["typeRarity"] = "Rare"; },
     "catalogue.json: towers[2] (\"Two\"): field \"typeRarity\" must be one of Normal, Great, Epic, "
     "Legendary"},
    {"filter tab as category", [](Json& d) { d["towers"][2]["categoriesTower"] = "All"; },
     "catalogue.json: towers[2] (\"Two\"): field \"categoriesTower\" must be Damage, Debuff or Splash for a "
     "tower"},
    {"nested field", [](Json& d) { d["towers"][1]["levelTemplates"][4]["body"][0]["color"] = "red"; },
     "catalogue.json: towers[1] (\"One\"): field \"levelTemplates[4].body[0].color\" must be a colour "
     "\"#RRGGBBAA\""},
    {"misspelt key", [](Json& d) { d["towers"][5]["attackSpeeed"] = 1.0; },
     "catalogue.json: towers[5] (\"Five\"): field \"attackSpeeed\" is not known"},
    {"id not its position", [](Json& d) { d["towers"][4]["id"] = 7; },
     "catalogue.json: towers[4] (\"Four\"): field \"id\" must equal the tower's position in the list, 4"},
    {"eight level templates", [](Json& d) { d["towers"][6]["levelTemplates"].erase(8); },
     "catalogue.json: towers[6] (\"Six\"): field \"levelTemplates\" must hold 9 level templates, one per "
     "tower "
     "level (found 8)"},
    {"too few towers", [](Json& d) { d["towers"].erase(6); },
     "catalogue.json: field \"towers\" must hold at least 7 towers, ids 0 to 6 (found 6)"},
    {"a rarity without towers", [](Json& d) { d["towers"][4]["typeRarity"] = "Epic"; },
     "catalogue.json: field \"towers\" must hold a tower of every rarity (none is Legendary)"},
    {"player base unit count", [](Json& d) { d["bases"][0]["mobAssets"].erase(8); },
     "catalogue.json: bases[0] (\"Testers\"): field \"mobAssets\" must hold 9 units, the length of a stored "
     "unit-level list (found 8)"},
    {"unit field", [](Json& d) { d["bases"][0]["mobAssets"][2]["unitTemplate"]["agent"]["radius"] = -1; },
     "catalogue.json: bases[0] (\"Testers\").mobAssets[2] (\"Unit2\"): field \"unitTemplate.agent.radius\" "
     "must "
     "be greater than 0"},
    {"shooter without shell", [](Json& d) { d["bases"][0]["mobAssets"][1]["unitTemplate"].erase("shell"); },
     "catalogue.json: bases[0] (\"Testers\").mobAssets[1] (\"Unit1\"): field \"unitTemplate.shell\" is "
     "missing"},
    {"unknown shell", [](Json& d) { d["towers"][0]["levelTemplates"][0]["shell"] = "Rock"; },
     "catalogue.json: towers[0] (\"Zero\"): field \"levelTemplates[0].shell\" must name one of the shells "
     "(found \"Rock\")"},
    {"duplicate unit name", [](Json& d) { d["bases"][0]["mobAssets"][3]["name"] = "Unit2"; },
     "catalogue.json: bases[0] (\"Testers\").mobAssets[3] (\"Unit2\"): field \"name\" must be unique within "
     "the "
     "base (\"Unit2\" is already used)"},
    {"no mana step", [](Json& d) { d["bases"][0]["castle"]["MPStep"] = 0; },
     "catalogue.json: bases[0] (\"Testers\"): field \"castle.MPStep\" must be between 1 and 1000000"},
    {"a stat that would overflow when scaled", [](Json& d) { d["bases"][0]["castle"]["MP"] = 2147483647; },
     "catalogue.json: bases[0] (\"Testers\"): field \"castle.MP\" must be between 1 and 1000000"},
    {"a point beyond a float",
     [](Json& d) {
         // 1e39 fits the double that the JSON number is held in but exceeds the largest float,
         // about 3.4e38.
         d["towers"][0]["levelTemplates"][0]["shellPoint"] = {0, 1e39, 0};
     },
     "catalogue.json: towers[0] (\"Zero\"): field \"levelTemplates[0].shellPoint\" is out of range"},
    {"duplicate castle name",
     [](Json& d) {
         // A full copy of the only base. The base, its castle template and its unit templates get
         // new names, so castle.Name is the duplicate left for the loader to report.
         Json second = d["bases"][0];
         second["Name"] = "Copy";
         second["castle"]["CastleTemplate"]["name"] = "Castle/Copy";
         for (auto& unit : second["mobAssets"])
             unit["unitTemplate"]["name"] = "Copy" + unit["name"].get<std::string>();
         d["bases"].push_back(second);
     },
     "catalogue.json: bases[1] (\"Copy\"): field \"castle.Name\" must be unique among castles (\"Test Keep\" "
     "is "
     "already used)"},
};

TEST(CatalogueLoader, FaultsNameFileEntryAndField) {
    for (const auto& fault : faultCases) {
        // A fresh document for each row keeps the damage of one case out of the next.
        Json document = AccountTestCatalogue::Document();
        fault.damage(document);
        EXPECT_EQ(ErrorOf(document), fault.message) << fault.what;
    }
}

TEST(CatalogueLoader, FileFaultsAreReportedNotThrown) {
    auto missing = CatalogueLoader::LoadFile("/nonexistent/catalogue.json");
    EXPECT_FALSE(missing);
    // With position 0, rfind matches only at the start, which makes this a prefix test; the rest
    // of the message is left open. The prefix holds the file name without its directory.
    EXPECT_EQ(missing.error.rfind("catalogue.json: cannot be read", 0), 0u) << missing.error;

    auto broken = CatalogueLoader::LoadText("{\"towers\": [", "catalogue.json");
    EXPECT_FALSE(broken);
    EXPECT_EQ(broken.error.rfind("catalogue.json: is not valid JSON", 0), 0u) << broken.error;

    // Valid JSON with an array at the top, so parsing succeeds and the shape check has to refuse
    // it.
    auto notObject = CatalogueLoader::LoadText("[1, 2]", "catalogue.json");
    EXPECT_EQ(notObject.error, "catalogue.json: must hold one JSON object");

    Json document = AccountTestCatalogue::Document();
    // A bare number has no name to quote, so the message stops at the index.
    document["towers"][2] = 5;
    EXPECT_EQ(ErrorOf(document), "catalogue.json: towers[2]: must be an object");
}

}  // namespace
}  // namespace varnhold
