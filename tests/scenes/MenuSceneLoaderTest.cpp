/*
 * Checks the loader that turns a menu scene's JSON into a layout tree, mostly on a small scene
 * held in memory. One test reads that scene as it is, others damage or deepen it and look at the
 * error the loader returns in place of a layout. The last test loads the shipped data instead and
 * looks for the names the menu code depends on. Tests share no document, since the helper builds a
 * new one per call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "scenes/MenuSceneLoader.h"
#include "scenes/MenuSceneText.h"

namespace varnhold::testing {
namespace {

using Json = nlohmann::json;
const std::filesystem::path kShipped = std::filesystem::path(VARNHOLD_SOURCE_DATA_DIR) / "menu_scene.json";

// A small but complete file: one window with a nested widget, an input field and a list of two items.
Json SmallScene() {
    // Tests reach into this tree by position, so the order of children is fixed: 0 is playButton,
    // 1 nameInputField and 2 tips. The two items both hold a tipText, which is allowed: a name
    // inside one item of a list may come back inside another. Text that is not valid JSON throws
    // here, before the loader runs.
    return Json::parse(MenuSceneText(R"(
        {"name": "WarWindow", "rect": {"fill": true}, "canvas": {"sortingOrder": 2}, "children": [
          {"name": "playButton", "rect": {"anchor": [0.5, 0], "position": [0, 200], "size": [400, 120]},
           "image": {"sprite": "UI/Button", "color": "#4FB35B"}, "button": {},
           "children": [{"name": "label", "rect": {"fill": true},
                         "text": {"text": "PLAY", "fontSize": 60, "alignment": "MiddleLeft"}}]},
          {"name": "nameInputField", "rect": {"size": [600, 100]}, "inputField": {"textComponent": "Text"},
           "children": [{"name": "Text", "rect": {"fill": true, "size": [-20, 0]},
                         "text": {"text": "", "fontSize": 40}}]},
          {"name": "tips", "rect": {"size": [900, 300]}, "active": false, "children": [
            {"name": "tip0", "item": true, "rect": {"size": [900, 300]},
             "children": [{"name": "tipText", "rect": {"fill": true}, "text": {"text": "a", "fontSize": 30}}]},
            {"name": "tip1", "item": true, "rect": {"size": [900, 300]},
             "children": [{"name": "tipText", "rect": {"fill": true}, "text": {"text": "b", "fontSize": 30}}]}
          ]}
        ]}
    )"));
}

TEST(MenuSceneLoader, ReadsSettingsAndTrees) {
    auto loaded = MenuSceneLoader::LoadJson(SmallScene(), "menu_scene.json");
    ASSERT_TRUE(loaded) << loaded.error;
    const MenuSceneLayout& layout = *loaded.layout;
    EXPECT_EQ(layout.settings.timeOutFindEnemy, 30);
    // The settings hold two keys that differ only in one capital: backgroundColor ends in B4 (180)
    // and backGroundColor in 80 (128). An alpha of 128/255 shows that the second one was read
    // here.
    EXPECT_EQ(layout.settings.backGroundColor, platform::Color(0, 0, 0, 128.0f / 255.0f));
    const WidgetNode* war = layout.Window("WarWindow");
    ASSERT_NE(war, nullptr);
    // `fill` stretches the node over its parent: the anchors become (0, 0) and (1, 1).
    EXPECT_EQ(war->rect.anchorMin, platform::Vector2(0, 0));
    EXPECT_EQ(war->rect.anchorMax, platform::Vector2(1, 1));
    ASSERT_TRUE(war->canvas);
    EXPECT_EQ(war->canvas->sortingOrder, 2);
    const WidgetNode& play = war->children[0];
    EXPECT_EQ(play.rect.anchorMin, platform::Vector2(0.5f, 0));
    EXPECT_EQ(play.rect.position, platform::Vector2(0, 200));
    ASSERT_TRUE(play.image && play.button);
    // "#4FB35B" is read pair by pair as hex: 4F = 79, B3 = 179, 5B = 91. With no fourth pair the
    // alpha is 1.
    EXPECT_EQ(play.image->color, platform::Color(79 / 255.0f, 179 / 255.0f, 91 / 255.0f, 1));
    EXPECT_EQ(play.children[0].text->alignment, platform::TextAnchor::MiddleLeft);
    EXPECT_FALSE(war->children[2].active);
    EXPECT_TRUE(war->children[2].children[0].item);
}

// Each case breaks one thing in a valid scene and expects the full message: the file, the path of
// window and node names, then the field with its part, as in text.fontSize. A node without a name
// is given by its place in its parent instead, so the first child of WarWindow is WarWindow[0].
TEST(MenuSceneLoader, DamagedFilesNameTheFileTheNodeAndTheField) {
    struct Case {
        const char* name;
        std::function<void(Json&)> damage;
        std::string error;
    };
    // The `Json&` return type matters: without it the lambda would return a copy, and the damage
    // would not reach the document.
    auto play = [](Json& d) -> Json& { return d["windows"][0]["children"][0]; };
    const Case cases[] = {
        {"missing rect", [&](Json& d) { play(d).erase("rect"); },
         "menu_scene.json: windows/WarWindow/playButton: field \"rect\" is missing"},
        {"missing font size", [&](Json& d) { play(d)["children"][0]["text"].erase("fontSize"); },
         "menu_scene.json: windows/WarWindow/playButton/label: field \"text.fontSize\" is missing"},
        {"mistyped size", [&](Json& d) { play(d)["rect"]["size"] = "big"; },
         "menu_scene.json: windows/WarWindow/playButton: field \"rect.size\" must be a list of 2 positive "
         "numbers"},
        {"mistyped active", [&](Json& d) { play(d)["active"] = 1; },
         "menu_scene.json: windows/WarWindow/playButton: field \"active\" must be true or false"},
        {"bad colour", [&](Json& d) { play(d)["image"]["color"] = "#4FB35"; },
         "menu_scene.json: windows/WarWindow/playButton: field \"image.color\" must be a colour "
         "\"#RRGGBBAA\""},
        {"bad setting colour", [](Json& d) { d["settings"]["gray"] = "grey"; },
         "menu_scene.json: settings: field \"gray\" must be a colour \"#RRGGBBAA\""},
        {"duplicate name in a window",
         [&](Json& d) { d["windows"][0]["children"][1]["name"] = "playButton"; },
         "menu_scene.json: windows/WarWindow/playButton: field \"name\" is used twice in its window"},
        {"duplicate name across items of a list",
         [](Json& d) { d["windows"][0]["children"][2]["children"][1]["name"] = "tip0"; },
         "menu_scene.json: windows/WarWindow/tips/tip0: field \"name\" is used twice in its window"},
        {"duplicate window", [](Json& d) { d["windows"].push_back(d["windows"][0]); },
         "menu_scene.json: windows/WarWindow: field \"name\" is the name of another window"},
        {"unnamed node", [&](Json& d) { play(d).erase("name"); },
         "menu_scene.json: windows/WarWindow[0]: field \"name\" is missing"},
        {"unknown part", [&](Json& d) { play(d)["toggle"] = Json::object(); },
         "menu_scene.json: windows/WarWindow/playButton: field \"toggle\" is not known"},
        {"unknown alignment", [&](Json& d) { play(d)["children"][0]["text"]["alignment"] = "Middle"; },
         "menu_scene.json: windows/WarWindow/playButton/label: field \"text.alignment\" must be one of "
         "UpperLeft, "
         "UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, "
         "LowerRight"},
        {"anchor off the parent",
         [&](Json& d) {
             // The braces become a JSON list of two numbers. The 0.5 is within range, so the 1.5
             // on the second axis alone causes the refusal.
             play(d)["rect"]["anchor"] = {0.5, 1.5};
         },
         "menu_scene.json: windows/WarWindow/playButton: field \"rect.anchor\" must lie within [0, 1] on "
         "both axes"},
        {"input field without its text",
         [](Json& d) { d["windows"][0]["children"][1]["inputField"]["textComponent"] = "Label"; },
         "menu_scene.json: windows/WarWindow/nameInputField: field \"inputField.textComponent\" must name a "
         "child with a text (\"Label\" is not one)"},
        {"plain address", [](Json& d) { d["settings"]["termsOfUseAddress"] = "http://example.org"; },
         "menu_scene.json: settings: field \"termsOfUseAddress\" must be an https:// address"},
        {"children not a list", [&](Json& d) { play(d)["children"] = Json::object(); },
         "menu_scene.json: windows/WarWindow/playButton: field \"children\" must be a list"},
        {"no windows", [](Json& d) { d.erase("windows"); }, "menu_scene.json: field \"windows\" is missing"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so one case's damage is not still there in the next.
        Json document = SmallScene();
        c.damage(document);
        auto loaded = MenuSceneLoader::LoadJson(document, "menu_scene.json");
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_EQ(loaded.error, c.error) << c.name;
    }
}

TEST(MenuSceneLoader, RefusesNodesNestedWithoutEnd) {
    Json document = SmallScene();
    Json* at = &document["windows"][0];
    // One pass hangs a single child under the current node and steps down to it; the first pass
    // also replaces the small scene's own children. With kDeepestNode + 1 passes the chain below
    // the window is one node longer than kDeepestNode.
    for (int depth = 0; depth < MenuSceneLoader::kDeepestNode + 1; ++depth) {
        (*at)["children"] =
            Json::array({{{"name", "n" + std::to_string(depth)}, {"rect", {{"fill", true}}}}});
        // The pointer stays valid because later passes only change what lies below this node.
        at = &(*at)["children"][0];
    }
    auto loaded = MenuSceneLoader::LoadJson(document, "menu_scene.json");
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error.find("is nested deeper than"), std::string::npos) << loaded.error;
}

// The window classes find their fields by these names.
TEST(MenuSceneLoader, ShippedFileHoldsEveryWindowWithItsFields) {
    auto loaded = MenuSceneLoader::Load(kShipped);
    ASSERT_TRUE(loaded) << loaded.error;
    const std::map<std::string, std::vector<std::string>> fields = {
        {"LogoWindow",
         {"background", "logoIcon", "versionText", "failedLoadCanvasInfo", "loader", "statusText",
          "TryAgainLoad"}},
        {"NameWriteLineWindow", {"namePanel", "nameInputField", "background", "confirmButton"}},
        {"TermsServiceWindow", {"termsPanel", "backGround", "ConfirmTerms", "OpenTerms"}},
        {"NetworkConnectionWindow", {}},
        {"WarWindow",
         {"userNameText", "playButton", "lvlText", "lvlSlider", "sliderText", "manaCountText", "manaStepText",
          "defenseText", "healthText", "skillImage", "castle", "adsTimer", "adsButton", "spinTimerText"}},
        {"SearchWindow", {"logoIcon", "upLineDecor", "downLineDecor", "tip0", "tip1"}},
        {"QuitWindow", {"Quit", "Close"}},
        {"NotificationWindow", {}},
        {"MenuHeader", {"energy", "coin", "premCoin", "coinsButton", "gemsButton", "chestButton"}},
        {"MenuBar", {"menuButtons"}},
    };
    // A std::function, because the lambda calls itself by this name, which an `auto` variable does
    // not allow in its own initializer. The search is depth first and leaves out the node it
    // starts from.
    std::function<bool(const WidgetNode&, const std::string&)> has = [&](const WidgetNode& n,
                                                                         const std::string& name) {
        for (const WidgetNode& child : n.children)
            if (child.name == name || has(child, name)) return true;
        return false;
    };
    for (const auto& [window, names] : fields) {
        const WidgetNode* node = loaded.layout->Window(window);
        // A missing window ends the test, as the node is used next; a missing name only records a
        // failure, so one run lists all the names a window lacks.
        ASSERT_NE(node, nullptr) << window;
        for (const std::string& name : names) EXPECT_TRUE(has(*node, name)) << window << "/" << name;
    }
}

}  // namespace
}  // namespace varnhold::testing
