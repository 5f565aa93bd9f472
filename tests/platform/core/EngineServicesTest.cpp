/*
 * Checks what Engine offers beside its objects: a clock moved by Advance, seeded random numbers,
 * and application pause passed on to behaviours.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

using namespace varnhold::platform;

TEST(EngineServices, NowFollowsTheSteppedRealTime) {
    Engine engine({.clockStart = DateTime(2026, 12, 22, 10, 0, 0)});
    engine.time().SetTimeScale(0);  // game time stands still; the wall clock does not
    // 90 s in steps of 0.5 s take the clock from 10:00:00 to 10:01:30.
    engine.Advance(90.0, 0.5);
    EXPECT_EQ(engine.Now(), DateTime(2026, 12, 22, 10, 1, 30));
    engine.SetNow(DateTime(2027, 1, 1));
    engine.Advance(1.0, 0.5);
    EXPECT_EQ(engine.Now(), DateTime(2027, 1, 1, 0, 0, 1));
}

TEST(EngineServices, SameSeedSameDrawsAndLooksDrawOnTheirOwn) {
    Engine a({.seed = 7}), b({.seed = 7});
    // An extra draw from the cosmetic generator on b alone; if both generators shared state, the
    // draws below would drift apart.
    b.cosmeticRandom().Range(0, 100);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.random().Range(0, 1000), b.random().Range(0, 1000));
}

TEST(EngineServices, ApplicationPauseIsDeliveredToBehaviours) {
    struct Listener : Behaviour {
        std::vector<bool> seen;
        void OnApplicationPause(bool paused) override { seen.push_back(paused); }
    };
    Engine engine;
    // Nothing subscribes the listener by hand: being a component of an active object is enough.
    auto& listener = engine.CreateGameObject("l").AddComponent<Listener>();
    engine.application().SetPaused(true);
    engine.application().SetPaused(true);  // no change, no notice
    engine.application().SetPaused(false);
    EXPECT_EQ(listener.seen, (std::vector<bool>{true, false}));
}
