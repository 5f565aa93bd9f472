/*
 * Checks scene loading by index, by name and in the background. The fixture registers two scenes
 * whose builders each create one root object, and collects the names announced by sceneLoaded. A
 * load request takes effect during Step, so the tests look for the root objects before and after
 * it.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace varnhold::platform;

namespace {
struct Scenes : ::testing::Test {
    Engine engine;
    std::vector<std::string> loaded;
    Scenes() {
        engine.Scenes().Register(0, "menu", [](Engine& e) { e.CreateGameObject("menu root"); });
        engine.Scenes().Register(1, "Game 1", [](Engine& e) { e.CreateGameObject("battle root"); });
        engine.Scenes().sceneLoaded.Subscribe(this, nullptr,
                                              [this](const SceneInfo& s) { loaded.push_back(s.name); });
    }
};
}  // namespace

TEST_F(Scenes, LoadsByIndexAndNameAtTheEndOfTheFrame) {
    EXPECT_TRUE(engine.Scenes().LoadScene(0));
    // The request was accepted, but its builder has not run yet.
    EXPECT_EQ(engine.Find("menu root"), nullptr);
    engine.Step(0.01);
    EXPECT_NE(engine.Find("menu root"), nullptr);
    EXPECT_EQ(engine.Scenes().GetActiveScene().name, "menu");

    GameObject& kept = engine.CreateGameObject("App");
    // Exempts this object from the clearing that removes menu root when the next scene loads.
    engine.DontDestroyOnLoad(kept);
    EXPECT_TRUE(engine.Scenes().LoadScene("Game 1"));
    engine.Step(0.01);
    EXPECT_EQ(engine.Find("menu root"), nullptr);
    EXPECT_NE(engine.Find("battle root"), nullptr);
    EXPECT_NE(engine.Find("App"), nullptr);
    EXPECT_EQ(engine.Scenes().GetActiveScene().index, 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"menu", "Game 1"}));
}

TEST_F(Scenes, UnknownSceneIsRefused) {
    EXPECT_FALSE(engine.Scenes().LoadScene(7));
    EXPECT_FALSE(engine.Scenes().LoadScene("nowhere"));
    engine.Step(0.01);
    // A refused request must not announce anything later either.
    EXPECT_TRUE(loaded.empty());
}

TEST_F(Scenes, BackgroundLoadFinishesAFrameLaterAndWaitsForActivation) {
    auto operation = engine.Scenes().LoadSceneAsync(1);
    ASSERT_TRUE(operation);
    operation->allowSceneActivation = false;
    engine.Step(0.01);
    engine.Step(0.01);
    EXPECT_FALSE(operation->isDone);
    // While activation is held back, progress stays at 0.9 however many frames pass; after release
    // a single Step completes the load.
    EXPECT_FLOAT_EQ(operation->progress, 0.9f);
    operation->allowSceneActivation = true;
    engine.Step(0.01);
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Game 1"}));
}
