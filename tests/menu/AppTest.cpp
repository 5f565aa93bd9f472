/*
 * Exercises the app object that holds the account and is found through the engine it lives in. The
 * tests follow it from creation through scene loads to destruction, with a second app on the same
 * engine and another on a separate one. The remaining tests check that the services and sounds
 * used by the account are those of its own engine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "account/AccountTestCatalogue.h"
#include "menu/App.h"
#include "menu/audio/AudioEngine.h"
#include "platform/core/Engine.h"

namespace varnhold {
namespace {

using platform::Engine;

// A new engine for each test means that no instance carries over from one to the next.
struct AppTest : ::testing::Test {
    Engine engine;
    std::shared_ptr<const Catalogue> catalogue = testing::AccountTestCatalogue::Load();

    App& MakeApp() { return engine.CreateGameObject("App").AddComponent<App>(catalogue); }
};

TEST_F(AppTest, FirstAppBecomesTheInstanceWithAnEmptyAccount) {
    EXPECT_EQ(App::Instance(engine), nullptr);
    App& app = MakeApp();
    EXPECT_EQ(App::Instance(engine), &app);
    {
        // The overload without an argument finds its engine through the scope, so it is called
        // only while one is open.
        Engine::Scope scope(engine);
        EXPECT_EQ(App::Instance(), &app);
    }
    ASSERT_TRUE(app.HasAccount());
    EXPECT_EQ(app.PlayerAccount().NickName, "Player");
    EXPECT_FALSE(app.PlayerAccount().isInitialize);
    EXPECT_EQ(app.TypeScene, TypeScene::Menu);
    EXPECT_FALSE(app.lvlUp);
    EXPECT_TRUE(app.networkWasConnect);
    EXPECT_EQ(app.TowerAssets().towerDataList.size(), catalogue->TowerAssets.towerDataList.size());
    EXPECT_EQ(app.BaseAssets().size(), catalogue->BaseAssets.size());
    app._battleType = BattleType::Tutorial;
    EXPECT_EQ(app.battleType(), BattleType::Tutorial);
}

TEST_F(AppTest, ASecondAppDestroysItselfAndTheFirstStays) {
    App& first = MakeApp();
    // The Ref turns false once its object is destroyed, where a plain reference would dangle.
    platform::Ref<platform::GameObject> second = &engine.CreateGameObject("App");
    second->AddComponent<App>(catalogue);
    engine.Step(0.01);
    EXPECT_FALSE(second);
    EXPECT_EQ(App::Instance(engine), &first);
}

TEST_F(AppTest, TheAppSurvivesSceneLoads) {
    // The scenes load nothing themselves, so an app found afterwards can only be the one that was
    // carried over.
    engine.Scenes().Register(0, "Menu", [](Engine&) {});
    engine.Scenes().Register(1, "Game 1", [](Engine&) {});
    App& app = MakeApp();
    engine.Scenes().LoadScene(1);
    engine.Step(0.01);
    engine.Scenes().LoadScene(0);
    engine.Step(0.01);
    EXPECT_EQ(App::Instance(engine), &app);
    EXPECT_TRUE(app.gameObject().activeInHierarchy());
}

TEST_F(AppTest, EachDeviceHasItsOwnAppAndADestroyedOneLeavesNoInstance) {
    Engine other;
    App& here = MakeApp();
    App& there = other.CreateGameObject("App").AddComponent<App>(catalogue);
    EXPECT_EQ(App::Instance(engine), &here);
    EXPECT_EQ(App::Instance(other), &there);
    // The step after Destroy gives the engine the chance to carry out the removal before the
    // instance is looked up.
    other.Destroy(&there.gameObject());
    other.Step(0.01);
    EXPECT_EQ(App::Instance(other), nullptr);
    EXPECT_EQ(App::Instance(engine), &here);
}

TEST_F(AppTest, AccountServicesComeFromTheDevice) {
    App& app = MakeApp();
    AccountServices services = app.MakeAccountServices();
    EXPECT_EQ(services.catalogue, catalogue);
    // Compares addresses: the services must point at the engine's own objects, not at copies.
    EXPECT_EQ(services.prefs, &engine.Prefs());
    EXPECT_EQ(services.log, &engine.Log());
    ASSERT_TRUE(services.clock);
    // The time is changed after the services were made, so the clock passes only if it asks the
    // engine at each call.
    engine.SetNow(platform::DateTime(2024, 5, 1, 12, 0, 0));
    EXPECT_EQ(services.clock(), engine.Now());
    engine.Advance(2.0);
    EXPECT_EQ(services.clock(), engine.Now());
}

TEST_F(AppTest, CoinsComingInPlayTheMoneySoundOfTheDevicesAudioEngine) {
    App& app = MakeApp();
    AudioDataBase data;
    data.Sounds.Set(TypeSoundEvent::GetMoney, EventSoundSettings{TypeSource::UI, {{"coins", 1.0f}}});
    // The audio engine must exist before the coins arrive, as it supplies the clip for the event.
    engine.CreateGameObject("AudioEngine").AddComponent<AudioEngine>(std::move(data), AudioSettings{});
    PlayerAccount& account = app.PlayerAccount();
    ASSERT_TRUE(account.Initialize(account._NewPlayer(), nullptr, nullptr, nullptr, nullptr, false));
    account.wallet->AddCoin(50);
    // Exactly one entry: setting up the new account plays no clip on this source, and 50 coins
    // added at once sound once.
    EXPECT_EQ(engine.AudioLog().PlayedOn("UI"), (std::vector<std::string>{"coins"}));
}

}  // namespace
}  // namespace varnhold
