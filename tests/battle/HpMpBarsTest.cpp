/*
 * Checks that a pair of HP and mana bars takes its first values from Initialize and afterwards
 * follows the castle's two change events. The tests raise those events directly on the castle, so
 * no battle logic stands between an event and the widgets. The link lasts only while the bars'
 * object is active.
 */
#include <gtest/gtest.h>

#include "BattleTestScene.h"
#include "battle/Castle.h"

namespace varnhold::testing {
namespace {

struct HpMpBarsTest : ::testing::Test {
    BattleTestScene scene;
    BattleTestScene::Bars& bars = scene.selfBars;
    Castle& castle = scene.engine.CreateGameObject("Castle").AddComponent<Castle>();
};

TEST_F(HpMpBarsTest, InitializeShowsValuesOverMaximaOnBothBars) {
    bars.bars->Initialize(50, 100, 30, 60, &castle);
    EXPECT_EQ(bars.hpText->text, "50/100");
    EXPECT_EQ(bars.mpText->text, "30/60");
    EXPECT_FLOAT_EQ(bars.hpSlider->maxValue(), 100.0f);
    EXPECT_FLOAT_EQ(bars.hpSlider->value(), 50.0f);
    EXPECT_FLOAT_EQ(bars.mpSlider->minValue(), 0.0f);
    EXPECT_FLOAT_EQ(bars.mpSlider->maxValue(), 60.0f);
    EXPECT_FLOAT_EQ(bars.mpSlider->value(), 30.0f);
    EXPECT_EQ(bars.bars->castle(), &castle);
}

TEST_F(HpMpBarsTest, TheBarsFollowTheCastleAndNegativeHpShowsAsZero) {
    bars.bars->Initialize(50, 100, 30, 60, &castle);
    // The event carries only the current value, so the maximum from Initialize stays and -20 reads
    // "0/100".
    castle.OnHPChanget.Raise(-20);
    EXPECT_EQ(bars.hpText->text, "0/100");
    EXPECT_FLOAT_EQ(bars.hpSlider->value(), 0.0f);
    castle.OnManaChanget.Raise(-5);
    EXPECT_EQ(bars.mpText->text, "-5/60") << "mana is shown as it is";
    castle.OnManaChanget.Raise(45);
    EXPECT_EQ(bars.mpText->text, "45/60");
    EXPECT_FLOAT_EQ(bars.mpSlider->value(), 45.0f);
}

TEST_F(HpMpBarsTest, DisabledBarsStopFollowing) {
    bars.bars->Initialize(50, 100, 30, 60, &castle);
    bars.bars->gameObject().SetActive(false);
    castle.OnHPChanget.Raise(10);
    castle.OnManaChanget.Raise(10);
    EXPECT_EQ(bars.hpText->text, "50/100");
    EXPECT_EQ(bars.mpText->text, "30/60");
    // Unchanged texts alone could come from a handler that ignores the event; the zero counts show
    // that the subscriptions are gone.
    EXPECT_EQ(castle.OnHPChanget.Count(), 0u);
    EXPECT_EQ(castle.OnManaChanget.Count(), 0u);
}

}  // namespace
}  // namespace varnhold::testing
