#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "menu/Tip.h"
#include "menu/TipSettingsLoader.h"
#include "menu/TipsEngine.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace varnhold {
namespace {

using platform::Engine;

constexpr double kFrame = 1.0 / 60.0;

// The search window's tip panel: an engine over two tip lines, each with its text.
struct TipsEngineTest : ::testing::Test {
    Engine engine;
    platform::GameObject& panel = engine.CreateGameObject("tips");
    TipsEngine& tips = panel.AddComponent<TipsEngine>();
    std::vector<std::string> shown;  // every tip that slid in, in order
    std::vector<StateTip> seen;      // each line's state at the last look

    TipsEngineTest() {
        for (const char* name : {"tip0", "tip1"}) {
            platform::GameObject& line = engine.CreateGameObject(name, &panel.transform());
            Tip& tip = line.AddComponent<Tip>();
            tip.tipText =
                &engine.CreateGameObject("tipText", &line.transform()).AddComponent<platform::Text>();
            tips.tips.push_back(&tip);
        }
    }

    void Configure(std::vector<std::string> texts) { tips.tipSettings.Tips = std::move(texts); }
    Tip& Line(size_t i) { return *tips.tips[i]; }
    // The line in the middle of the panel, or null.
    Tip* Current() {
        for (auto& tip : tips.tips)
            if (tip->StateTip == StateTip::Current) return tip.Get();
        return nullptr;
    }
    // Records the lines that began to slide in since the last look.
    void Note() {
        seen.resize(tips.tips.size(), StateTip::Deactivate);
        for (size_t i = 0; i < tips.tips.size(); ++i) {
            const StateTip now = tips.tips[i]->StateTip;
            if (now == StateTip::Current && seen[i] != StateTip::Current)
                shown.push_back(tips.tips[i]->tipText->text);
            seen[i] = now;
        }
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            engine.Step(kFrame);
            Note();
        }
    }
};

std::vector<std::string> Numbered(int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back("tip " + std::to_string(i));
    return texts;
}

// Each line moves on by its state every 7 s: shown -> gone, ready -> shown, gone -> ready with a new tip.
// With two lines the panel shows a tip for two periods and then waits for one while a line is reloaded.
TEST_F(TipsEngineTest, EverySevenSecondsEachLineMovesOnAndNoTipRepeatsBeforeAllWereShown) {
    Configure(Numbered(5));
    tips.ShowedTips();
    Note();
    EXPECT_EQ(Current(), &Line(0));
    EXPECT_EQ(Line(1).StateTip, StateTip::Ready);
    EXPECT_FLOAT_EQ(Line(1).transform().localPosition().x, 1100.0f);

    Run(6.9);
    EXPECT_EQ(shown.size(), 1u);
    Run(0.2);  // past 7 s: the prepared line slides in, the shown one leaves to the left
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(Current(), &Line(1));
    EXPECT_EQ(Line(0).StateTip, StateTip::Deactivate);
    Run(0.5);
    EXPECT_FLOAT_EQ(Line(1).transform().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(Line(0).transform().localPosition().x, -1100.0f);
    EXPECT_FLOAT_EQ(Line(0).tipText->color.a, 0.0f);
    EXPECT_EQ(Line(1).tipText->color, platform::Color::white());

    Run(7.0);  // past 14 s: the line that left waits on the right with a fresh tip
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(Line(0).StateTip, StateTip::Ready);
    EXPECT_FLOAT_EQ(Line(0).transform().localPosition().x, 1100.0f);
    EXPECT_EQ(shown.size(), 2u);
    Run(7.0);  // past 21 s: it slides in
    EXPECT_EQ(Current(), &Line(0));
    EXPECT_EQ(shown.size(), 3u);

    Run(21.0 * 6);  // fifteen tips in all: three rounds of five
    ASSERT_EQ(shown.size(), 15u);
    for (size_t round = 0; round < 3; ++round) {
        std::set<std::string> distinct(shown.begin() + round * 5, shown.begin() + round * 5 + 5);
        EXPECT_EQ(distinct.size(), 5u) << "round " << round;
    }
}

TEST_F(TipsEngineTest, ASingleTipKeepsReturning) {
    Configure({"only one"});
    tips.ShowedTips();
    Note();
    Run(21.0 * 4);
    EXPECT_EQ(shown, std::vector<std::string>(9, "only one"));
}

TEST_F(TipsEngineTest, StoppedTipsStandStillAndARestartBeginsAFreshRound) {
    Configure(Numbered(4));
    tips.ShowedTips();
    tips.ShowedTips();  // already running: nothing more
    Run(7.1);
    tips.StopShowedTips();
    EXPECT_FALSE(tips.isInitialized);
    EXPECT_FALSE(tips.isNeedShowTips);
    const size_t before = shown.size();
    Run(30.0);
    EXPECT_EQ(shown.size(), before);

    shown.clear();
    tips.ShowedTips();
    Note();
    Run(21.0 + 7.1);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 4u);
    EXPECT_EQ(tips.readyTips.size() + tips.showedTips.size(), 4u);
}

TEST_F(TipsEngineTest, AHiddenPanelCountsAsStoppedAndStartsAgain) {
    Configure(Numbered(3));
    tips.ShowedTips();
    panel.SetActive(false);
    EXPECT_FALSE(tips.isInitialized);
    panel.SetActive(true);
    tips.ShowedTips();
    Note();
    Run(7.1);
    EXPECT_EQ(shown.size(), 2u);
}

TEST(TipSettingsLoader, ShippedTipsLoadAndDamagedOnesNameTheField) {
    auto shipped = TipSettingsLoader::LoadFile(std::filesystem::path(VARNHOLD_SOURCE_DATA_DIR) / "tips.json");
    ASSERT_TRUE(shipped) << shipped.error;
    EXPECT_GE(shipped.settings.Tips.size(), 8u);

    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"[]", "tips.json: must hold one JSON object"},
        {"{}", "tips.json: field \"Tips\" is missing"},
        {R"({"Tips": "one"})", "tips.json: field \"Tips\" must be a list"},
        {R"({"Tips": []})", "tips.json: field \"Tips\" must hold at least one tip"},
        {R"({"Tips": ["a", 3]})", "tips.json: Tips[1]: must be a text"},
        {R"({"Tips": ["a", ""]})", "tips.json: Tips[1]: must not be empty"},
        {R"({"Tips": ["a"], "Extra": 1})", "tips.json: field \"Extra\" is not known"},
    };
    for (const Case& c : cases) {
        auto loaded = TipSettingsLoader::LoadText(c.text, "tips.json");
        EXPECT_FALSE(loaded) << c.text;
        EXPECT_EQ(loaded.error, c.error) << c.text;
    }
    EXPECT_EQ(TipSettingsLoader::LoadText("{ no", "tips.json").error.rfind("tips.json: is not valid JSON", 0),
              0u);
}

}  // namespace
}  // namespace varnhold
