/*
 * Checks the values that sliders, scrollbars and images keep when set from code, and the listener
 * list behind their change events. No pointer is involved: each test builds its widgets through
 * the fixture, calls setters and reads the result back. The common rule is that a value is brought
 * into range first and listeners hear of it only if the result differs from the old one. The last
 * test drives a WidgetEvent by itself, without a widget.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/input/EngineWithInput.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/WidgetEvent.h"

namespace varnhold::platform {
namespace {

using ::testing::ElementsAre;
using testing::EngineWithInput;

class WidgetStateTest : public ::testing::Test {
protected:
    // Each call makes a new object, so a widget starts from its defaults and no state passes
    // between table cases.
    template <class T>
    T& Make() {
        return world.engine.CreateGameObject("Widget").AddComponent<T>();
    }
    EngineWithInput world;
};

TEST_F(WidgetStateTest, SliderClampsRoundsAndReportsChanges) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // Whole numbers round a half to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 7, 1},    {0, 1, false, -3, 0}, {0, 10, true, 2.5f, 2},
        {0, 10, true, 3.5f, 4},      {0, 10, true, 3.4f, 3}, {5, 20, false, 0, 5}, {-4, -2, false, 0, -2},
        {0, 10, false, NAN, 0},  // not a number is ignored
    };
    for (const Case& c : cases) {
        auto& slider = Make<Slider>();
        slider.SetMinValue(c.min);
        slider.SetMaxValue(c.max);
        slider.SetWholeNumbers(c.whole);
        slider.SetValue(c.set);
        EXPECT_EQ(slider.value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(WidgetStateTest, SliderRaisesOnlyOnChangeAndFollowsItsRange) {
    auto& slider = Make<Slider>();
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider.SetMaxValue(100);
    slider.SetValue(40);
    slider.SetValue(40);  // unchanged: silent
    slider.SetValueWithoutNotify(50);
    // 50 is cut to 30 and reported, although only the range was set. The silent 50 before it never
    // reaches the list.
    slider.SetMaxValue(30);  // the range shrinks under the value
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1);
    // Half of the range 0 to 30 is 15, the last value reported.
    slider.SetNormalizedValue(0.5f);
    EXPECT_THAT(seen, ElementsAre(40, 30, 15));
    // With both ends at 30 there is no length to divide by.
    slider.SetMinValue(30);  // an empty range reads as 0 and keeps the value inside it
    EXPECT_FLOAT_EQ(slider.value(), 30);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0);
}

TEST_F(WidgetStateTest, ScrollbarKeepsValueAndSizeInRangeAndSnapsToSteps) {
    auto& bar = Make<Scrollbar>();
    std::vector<float> seen;
    bar.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // Cut to 1 before it is reported, hence the 1 in the list.
    bar.SetValue(1.5f);
    bar.SetSize(-1);
    EXPECT_FLOAT_EQ(bar.size(), 0);
    bar.SetNumberOfSteps(5);  // positions 0, 0.25, ... 1
    // Five steps leave four gaps: 0.3 * 4 = 1.2 rounds to 1, which is 0.25. For 0.32 it is 1.28,
    // so the same step again.
    bar.SetValue(0.3f);
    bar.SetValue(0.32f);  // the same step: silent
    EXPECT_THAT(seen, ElementsAre(1, 0.25f));
}

TEST_F(WidgetStateTest, ImageFillStaysWithinZeroAndOne) {
    auto& image = Make<Image>();
    // One image takes the values in turn, so NAN arrives when the fill is already 0.
    for (auto [set, expected] : {std::pair{0.4f, 0.4f}, {1.5f, 1.0f}, {-0.1f, 0.0f}, {NAN, 0.0f}}) {
        image.SetFillAmount(set);
        EXPECT_FLOAT_EQ(image.fillAmount(), expected);
    }
}

// Stands for a listener bound as object and method. The log is borrowed and must outlive the
// calls.
struct Counter {
    std::vector<std::string>* log;
    void Hit() { log->push_back("member"); }
};

TEST_F(WidgetStateTest, WidgetEventListenersRunInOrderAndRemoveCleanly) {
    WidgetEvent<> event;
    std::vector<std::string> log;
    Counter counter{&log};
    auto first = event.AddListener([&] { log.push_back("first"); });
    event.AddListener<&Counter::Hit>(&counter);
    event.AddListener([&] {
        log.push_back("last");
        event.RemoveAllListeners();  // removing during an invocation ends nothing early
    });
    event.AddListener<&Counter::Hit>(&counter);
    event.Invoke();
    // The second "member" was added after the listener that empties the list, yet it still runs:
    // an invocation finishes the listeners it began with, and the removal shows afterwards in the
    // count of 0.
    EXPECT_THAT(log, ElementsAre("first", "member", "last", "member"));
    EXPECT_EQ(event.GetListenerCount(), 0u);

    log.clear();
    // The old handle went with RemoveAllListeners, so a new one is needed for the removal below.
    first = event.AddListener([&] { log.push_back("first"); });
    event.AddListener<&Counter::Hit>(&counter);
    event.AddListener<&Counter::Hit>(&counter);
    event.AddListener([&] { log.push_back("kept"); });
    event.RemoveListener<&Counter::Hit>(&counter);  // every entry of that object and method
    event.RemoveListener(first);
    event.Invoke();
    EXPECT_THAT(log, ElementsAre("kept"));
}

}  // namespace
}  // namespace varnhold::platform
