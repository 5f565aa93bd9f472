/*
 * Checks the frame-rate average and its two-digit label. The fixture puts counter, text and
 * display on one object and steps the engine in frames of 10 ms, so a full buffer averages 100.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "util/FpsCounter.h"
#include "util/FpsDisplay.h"

using namespace varnhold::platform;
using varnhold::FpsCounter;
using varnhold::FpsDisplay;

namespace {

// Members are built in the order declared: engine must come first, then object, as the others are
// made from them.
struct FpsDisplayTest : ::testing::Test {
    Engine engine;
    GameObject& object = engine.CreateGameObject("fps");
    FpsCounter& counter = object.AddComponent<FpsCounter>();
    Text& label = object.AddComponent<Text>();
    FpsDisplay& display = object.AddComponent<FpsDisplay>();

    FpsDisplayTest() { display.averageLabel = &label; }
    // Frames of 10 ms: 100 frames a second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.01);
    }
};

}  // namespace

// The sum is divided by all 60 slots, written or not: 30 frames of 100 give 3000 / 60 = 50. At 100
// the label stops at 99.
TEST_F(FpsDisplayTest, UnwrittenSlotsKeepTheAverageLowDuringTheFirstFrames) {
    Frames(1);
    EXPECT_EQ(counter.AverageFPS(), 1);  // 100 / 60
    EXPECT_EQ(label.text, "01");
    Frames(29);
    EXPECT_EQ(counter.AverageFPS(), 50);
    EXPECT_EQ(label.text, "50");
    Frames(30);
    EXPECT_EQ(counter.AverageFPS(), 100);
    EXPECT_EQ(label.text, "99");
}

// With a time scale of 0 game time stands still, so 100 can come only from unscaled time.
TEST_F(FpsDisplayTest, RealTimeIsMeasuredNotGameTime) {
    engine.time().SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(counter.AverageFPS(), 100);
}

TEST_F(FpsDisplayTest, ChangedOrInvalidRangeRestartsTheBuffer) {
    Frames(60);
    counter.frameRange = 10;
    Frames(1);
    EXPECT_EQ(counter.AverageFPS(), 10);  // fresh buffer of 10, one slot written
    // A range of 0 is raised to 1, and the single slot then holds the whole average: 100 / 1.
    counter.frameRange = 0;
    Frames(1);
    EXPECT_EQ(counter.frameRange, 1);
    EXPECT_EQ(counter.AverageFPS(), 100);
}

TEST_F(FpsDisplayTest, LabelIsHeldToTwoDigits) {
    struct Case {
        int average;
        const char* label;
    };
    for (Case c : {Case{-5, "00"}, {0, "00"}, {7, "07"}, {42, "42"}, {99, "99"}, {250, "99"}})
        EXPECT_EQ(display.LabelFor(c.average), c.label) << c.average;
}
