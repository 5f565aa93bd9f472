/*
 * Checks how the battle scene layout is read from JSON and how a damaged layout is reported. The
 * shipped file serves as the good example: one test reads it as it is, the next damages a fresh
 * copy in memory for each case and compares the whole error text. The last test goes through
 * SceneAssets with a folder on disk, to show that the loader's error comes out of the full load
 * unchanged. A load yields either a layout or an error that names the file, the section and the
 * field.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "scenes/BattleSceneLoader.h"
#include "scenes/SceneAssets.h"

namespace varnhold::testing {
namespace {

using Json = nlohmann::json;
// The folder is a macro set by the build, so the tests do not depend on the working directory.
const std::filesystem::path kShipped = std::filesystem::path(VARNHOLD_SOURCE_DATA_DIR) / "battle_scene.json";

// Reads the file anew on each call, so a caller may change the result freely. A missing or broken
// file throws here and fails the test.
Json ShippedJson() {
    std::ifstream in(kShipped);
    return Json::parse(in);
}

// Fixes the values the layout checks measure by, so the cases do not follow the shipped numbers.
void SmallField(Json& d) {
    // The field is centred on 0, so 10 by 18 allows x from -5 to 5 and y from -9 to 9, the limits
    // quoted in the expected errors.
    d["field"]["size"] = {10, 18};
    d["ofset"] = 0.5;
}

TEST(BattleSceneLoader, ShippedLayoutHoldsTheBattleValues) {
    auto loaded = BattleSceneLoader::LoadFile(kShipped);
    // Must stop the test on failure, since the next line dereferences the layout.
    ASSERT_TRUE(loaded) << loaded.error;
    const BattleSceneLayout& layout = *loaded.layout;
    EXPECT_EQ(layout.battleTime, 180);
    EXPECT_EQ(layout.startBattleTimerCount, 3);
    // The second player's camera is the first's turned half round, looking down the field the other way.
    EXPECT_EQ(layout.enemyCameraPos, platform::Vector3(layout.camera.position.x, -layout.camera.position.y,
                                                       layout.camera.position.z));
    // The tilt about x changes sign and the half turn is the 180 about z.
    EXPECT_EQ(layout.enemyCameraRot, platform::Vector3(-layout.camera.rotation.x, 0, 180));
    // The two sides face each other across the middle of the field.
    EXPECT_LT(layout.firstCastle.position.y, 0.0f);
    EXPECT_GT(layout.secondCastle.position.y, 0.0f);
    // Own places lie at negative y and the other side's at positive y; a place at exactly 0
    // belongs to neither and fails.
    for (size_t i = 0; i < kTowerPlaceCount; ++i) {
        EXPECT_LT(layout.firstPlaces.positions[i].y, 0.0f);
        EXPECT_GT(layout.secondPlaces.positions[i].y, 0.0f);
    }
    EXPECT_EQ(layout.winWindow.title.text, "Victory");
    EXPECT_EQ(layout.loseWindow.title.text, "Defeat");
    EXPECT_GT(layout.ofset, 0.0f);
}

TEST(BattleSceneLoader, DamagedFilesNameTheFileTheEntryAndTheField) {
    struct Case {
        const char* name;
        // Changes the document in place. On a JSON object the square brackets add a key that is
        // absent, so a misspelt name in a case creates a new entry and leaves the intended one
        // whole.
        std::function<void(Json&)> damage;
        std::string error;
    };
    // Each case does one kind of damage, and the expected text is the complete message. Indexes in
    // the messages count from 0, as in the file.
    const Case cases[] = {
        {"missing field", [](Json& d) { d["clock"].erase("battleTime"); },
         "battle_scene.json: clock: field \"battleTime\" is missing"},
        {"clock out of range", [](Json& d) { d["clock"]["battleTime"] = 0; },
         "battle_scene.json: clock: field \"battleTime\" must be between 1 and 3600"},
        {"five places", [](Json& d) { d["towerPlaces"]["first"]["positions"].erase(0); },
         "battle_scene.json: towerPlaces: field \"first.positions\" must list 6 places"},
        {"place not a point", [](Json& d) { d["towerPlaces"]["second"]["positions"][2] = "x"; },
         "battle_scene.json: towerPlaces: field \"second.positions[2]\" must be a list of 3 numbers"},
        {"anchor off screen",
         [](Json& d) {
             // Only x is wrong: 1.5 is beyond 1, while 0 is still allowed.
             d["hpMpBars"]["self"]["hp"]["anchor"] = {1.5, 0};
         },
         "battle_scene.json: hpMpBars: field \"self.hp.anchor\" must lie within [0, 1] on both axes"},
        {"empty button label", [](Json& d) { d["windows"]["win"]["button"]["label"] = ""; },
         "battle_scene.json: windows: field \"win.button.label\" must not be empty"},
        {"mistyped camera", [](Json& d) { d["camera"]["fieldOfView"] = "wide"; },
         "battle_scene.json: camera: field \"fieldOfView\" must be a number"},
        {"unknown key", [](Json& d) { d["colour"] = "red"; },
         "battle_scene.json: field \"colour\" is not known"},
        {"missing section", [](Json& d) { d.erase("windows"); },
         "battle_scene.json: field \"windows\" is missing"},
        {"tower window without icons", [](Json& d) { d["towerWindow"].erase("firstIcon"); },
         "battle_scene.json: towerWindow: field \"firstIcon\" is missing"},
        {"drag look not a colour", [](Json& d) { d["towerPlaces"]["okColor"] = "green"; },
         "battle_scene.json: towerPlaces: field \"okColor\" must be a colour \"#RRGGBBAA\""},
        {"no drop tolerance", [](Json& d) { d["ofset"] = -1; },
         "battle_scene.json: field \"ofset\" must be greater than 0"},
        {"a field too large to build",
         [](Json& d) {
             // The width of 1,000,000 is over the limit of 500; 18 is fine.
             d["field"]["size"] = {1e6, 18};
         },
         "battle_scene.json: field: field \"size\" must be from 2 to 500 on both axes"},
        {"a place beyond a float", [](Json& d) { d["towerPlaces"]["first"]["positions"][1][0] = 1e300; },
         "battle_scene.json: towerPlaces: field \"first.positions[1]\" is out of range"},
        {"castle off the field",
         [](Json& d) {
             SmallField(d);
             // y = -9.5 is half a unit past the edge at -9, and x = 0 is inside.
             d["castles"]["first"]["position"] = {0, -9.5, 0};
         },
         "battle_scene.json: castles: field \"first.position\" must lie on the field (x within ±5, y within "
         "±9)"},
        {"castles on one spot",
         [](Json& d) {
             SmallField(d);
             // The castles are 1 apart in x and 0.5 in y, about 1.12 in all and so nearer than 2.
             // Both lie on the field, which keeps the bounds check from answering first.
             d["castles"]["second"]["position"] = {1, -7, 0};
             d["castles"]["first"]["position"] = {0, -7.5, 0};
         },
         "battle_scene.json: castles: field \"second.position\" is on the spot of the first castle (nearer "
         "than 2)"},
        {"place off the field",
         [](Json& d) {
             SmallField(d);
             // x = 5.5 is past the edge at 5; y = 5 is within 9.
             d["towerPlaces"]["second"]["positions"][4] = {5.5, 5, 0};
         },
         "battle_scene.json: towerPlaces: field \"second.positions[4]\" must lie on the field (x within ±5, "
         "y within ±9)"},
        {"two places of a side on one spot",
         [](Json& d) {
             SmallField(d);
             // The gaps are 0.4 in x and 0.35 in y, each within 0.5, although the straight
             // distance is about 0.53. The rule is therefore a square, not a circle. The message
             // blames the later index, 3, and names the earlier one.
             d["towerPlaces"]["first"]["positions"][3] = {-0.4, -4.9, 0};
             d["towerPlaces"]["first"]["positions"][1] = {0, -5.25, 0};
         },
         "battle_scene.json: towerPlaces: field \"first.positions[3]\" is on the spot of "
         "\"first.positions[1]\" (within \"ofset\" 0.5 on both axes)"},
        {"places of both sides on one spot",
         [](Json& d) {
             SmallField(d);
             // An exact copy, so both gaps are 0. Places are compared across the two sides as
             // well, and the second side's is blamed.
             d["towerPlaces"]["second"]["positions"][0] = d["towerPlaces"]["first"]["positions"][5];
         },
         "battle_scene.json: towerPlaces: field \"second.positions[0]\" is on the spot of "
         "\"first.positions[5]\" (within \"ofset\" 0.5 on both axes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for every case, or the damage would add up and an earlier error could hide
        // the expected one.
        Json document = ShippedJson();
        c.damage(document);
        // The second argument is only the name put in front of the messages; the data comes from
        // the document.
        auto loaded = BattleSceneLoader::LoadJson(document, "battle_scene.json");
        EXPECT_FALSE(loaded);
        EXPECT_EQ(loaded.error, c.error);
    }
    auto garbage = BattleSceneLoader::LoadText("{ not json", "battle_scene.json");
    EXPECT_FALSE(garbage);
    // Searching backwards from position 0 can match only at the very start. The rest of the
    // message is left open, as it may carry the parser's own wording.
    EXPECT_EQ(garbage.error.rfind("battle_scene.json: is not valid JSON", 0), 0u) << garbage.error;
}

TEST(BattleSceneLoader, SceneDataFromAFolderStopsAtTheDamagedFile) {
    // The process number keeps test processes that run at the same time out of each other's
    // folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("varnhold-scene-assets-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same number may have left, because the copy below fails
    // on files that already exist. A folder that is not there is no error.
    std::filesystem::remove_all(folder);
    std::filesystem::copy(VARNHOLD_SOURCE_DATA_DIR, folder, std::filesystem::copy_options::recursive);
    // The untouched copy must load first, so that the failure below can come only from the
    // replaced file.
    ASSERT_TRUE(SceneAssets::Load(folder).assets);
    // Valid JSON, but a list where an object is expected. The stream is a temporary, so the file
    // is written and closed by the end of this statement, before the next load.
    std::ofstream(folder / "battle_scene.json") << "[]";
    auto loaded = SceneAssets::Load(folder);
    EXPECT_FALSE(loaded.assets);
    EXPECT_EQ(loaded.error, "battle_scene.json: must hold one object");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace varnhold::testing
