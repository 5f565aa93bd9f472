/*
 * Checks how castles are built for the local player, for a bot and as the mirror of a remote
 * opponent, and how a template's resource path is formed. The tests share a fixture whose scene
 * supplies the parents, bars, level text and controller that the factory fills in, and each one
 * calls a create method and inspects both the returned object and those shared parts. The own
 * castle is announced to the other peer only after the connect event, while a failed build must
 * leave the scene as it was apart from a logged error.
 */
#include <gtest/gtest.h>

#include "BattleTestScene.h"
#include "battle/Castle.h"
#include "battle/ManaController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/room/NetworkView.h"

namespace varnhold::testing {
namespace {

using platform::GameObject;
using platform::Ref;

struct CastleFactoryTest : ::testing::Test {
    BattleTestScene scene;
    // Made from the scene, so it is declared after it and is destroyed before it.
    std::unique_ptr<CastleFactory> factory = scene.MakeFactory();

    // Placed under `parent` with the template's own pose replaced by the parent's.
    static void ExpectPlacedUnder(GameObject& castle, platform::Transform* parent) {
        platform::Transform& t = castle.transform();
        EXPECT_EQ(t.parent(), parent);
        EXPECT_EQ(t.localPosition(), (platform::Vector3{0, 0, 0}));
        EXPECT_EQ(t.localScale(), (platform::Vector3{1, 1, 1}));
        EXPECT_EQ(t.localRotation(), platform::Quaternion::identity());
    }
    // The castle must refer to the view and mana controller on its own object, and the room must
    // find that same view by its id, since remote calls are addressed by view id.
    void ExpectWired(GameObject& castleObject) {
        auto* castle = castleObject.GetComponent<Castle>();
        auto* view = castleObject.GetComponent<platform::NetworkView>();
        EXPECT_EQ(castle->view(), view);
        EXPECT_EQ(castle->manaController(), castleObject.GetComponent<ManaController>());
        EXPECT_NE(view->ViewID(), 0);
        EXPECT_EQ(scene.engine.Room().FindView(view->ViewID()), &view->View());
    }
    // One flag with another material is enough for false. An empty list also gives false, so a
    // castle without flags cannot pass as recoloured.
    static bool FlagsRecoloured(const Castle& castle) {
        for (const auto& flag : castle.flag)
            if (!(flag->material == castle.enemtMaterial)) return false;
        return !castle.flag.empty();
    }
};

TEST_F(CastleFactoryTest, CreateSelfPlacesTheOwnCastleAndAnnouncesItOnceTheOpponentIsKnown) {
    Ref<GameObject> made = factory->CreateSelf(scene.CastleAt(*scene.humans, BattleTestScene::kOwnBaseLvl));
    ASSERT_TRUE(made);
    ExpectPlacedUnder(*made, scene.selfParent);
    ExpectWired(*made);
    // The local position is zero, so this world position comes entirely from the parent.
    EXPECT_EQ(made->transform().position(), (platform::Vector3{0, 0, 10}));
    EXPECT_EQ(scene.controller->selfCastle, made);
    EXPECT_FALSE(FlagsRecoloured(*made->GetComponent<Castle>()));
    EXPECT_EQ(scene.selfBars.hpText->text, "1000/1000");
    EXPECT_EQ(scene.selfBars.mpText->text, "115/115");  // level 4: 100 + 100 x 0.05 x 3
    EXPECT_EQ(factory->castleName(), "Keep");
    EXPECT_EQ(factory->castleLvl(), BattleTestScene::kOwnBaseLvl);
    EXPECT_TRUE(scene.spawnMessages.messages.empty());

    // Raised twice on purpose: the castle may be announced only once.
    scene.onEnemyConnect.Raise();
    scene.onEnemyConnect.Raise();
    ASSERT_EQ(scene.spawnMessages.messages.size(), 1u);
    const auto& message = scene.spawnMessages.messages[0];
    EXPECT_EQ(message.viewID, made->GetComponent<platform::NetworkView>()->ViewID());
    EXPECT_EQ(message.viewID, factory->castleID());
    EXPECT_EQ(message.castleName, "Keep");
    // The message carries zero, not the world position (0, 0, 10) checked above.
    EXPECT_EQ(message.spawnPosition, (platform::Vector3{0, 0, 0}));
    EXPECT_EQ(message.lvl, BattleTestScene::kOwnBaseLvl);
}

TEST_F(CastleFactoryTest, CreateBotPlacesARecolouredEnemyCastleAndShowsItsLevel) {
    Ref<GameObject> made = factory->CreateBot(scene.CastleAt(*scene.orcs, 2), 2);
    ASSERT_TRUE(made);
    ExpectPlacedUnder(*made, scene.enemyParent);
    ExpectWired(*made);
    EXPECT_EQ(scene.controller->enemyCastle, made);
    EXPECT_TRUE(FlagsRecoloured(*made->GetComponent<Castle>()));
    // The level text shows one more than the level passed in, so 2 reads as "3".
    EXPECT_EQ(scene.enemyLvlText->text, "3");
    EXPECT_EQ(scene.enemyBars.hpText->text, "800/800");
    // The bot's castle belongs to this peer, in contrast to the mirror built by CreateEnemy, which
    // does not.
    EXPECT_TRUE(made->GetComponent<platform::NetworkView>()->IsMine());
}

// The view id must be the one sent, or calls for the opponent's castle would not reach its mirror.
// The sent position {5, 5, 5} has no effect: the castle still sits at its parent's origin.
TEST_F(CastleFactoryTest, CreateEnemyBuildsTheMirrorFromTheNamedCastleAtTheSentLevel) {
    Ref<GameObject> made = factory->CreateEnemy(2007, "Fort", {5, 5, 5}, 6);
    ASSERT_TRUE(made);
    ExpectPlacedUnder(*made, scene.enemyParent);
    ExpectWired(*made);
    auto* view = made->GetComponent<platform::NetworkView>();
    EXPECT_EQ(view->ViewID(), 2007);
    EXPECT_FALSE(view->IsMine());
    EXPECT_EQ(made->GetComponent<ManaController>()->maxMP(), 100);  // 80 + 80 x 0.05 x 5
    EXPECT_TRUE(FlagsRecoloured(*made->GetComponent<Castle>()));
    EXPECT_EQ(scene.enemyLvlText->text, "7");
    EXPECT_EQ(scene.controller->enemyCastle, made);
}

TEST_F(CastleFactoryTest, ASpawnMessageNamingNoKnownCastleIsLoggedAndIgnored) {
    scene.enemyLvlText->text = "before";
    // Counted before the call, to show that the name is rejected without leaving an object behind.
    size_t objects = scene.engine.ObjectCount();
    EXPECT_FALSE(factory->CreateEnemy(2008, "Nowhere", {}, 3));
    EXPECT_EQ(scene.engine.ObjectCount(), objects);
    EXPECT_EQ(scene.enemyLvlText->text, "before");
    EXPECT_FALSE(scene.controller->enemyCastle);
    ASSERT_EQ(scene.Errors().size(), 1u);
    EXPECT_NE(scene.Errors()[0].find("\"Nowhere\""), std::string::npos);
}

TEST_F(CastleFactoryTest, ATemplateThatIsMissingOrIncompleteBuildsNothing) {
    // A copy of a valid castle, so that only the template differs and the shared catalogue entry
    // stays untouched.
    CastleData unknown = *scene.orcs->castle;
    auto model = std::make_shared<CastleModel>();
    model->name = "Unregistered";
    unknown.CastleTemplate = model;
    EXPECT_FALSE(factory->CreateBot(PlayerCastleData(1, unknown), 1));

    model = std::make_shared<CastleModel>();
    model->name = "Hollow";
    unknown.CastleTemplate = model;
    // This template is found, unlike the first one, but its object carries only a Castle, without
    // the view and mana controller that a wired castle needs.
    scene.engine.Resources().Register(CastleFactory::TemplatePath(*model),
                                      {"Hollow", [](GameObject& object) { object.AddComponent<Castle>(); }});
    size_t objects = scene.engine.ObjectCount();
    EXPECT_FALSE(factory->CreateSelf(PlayerCastleData(1, unknown)));
    // Gives a discarded, half-built object a step in which to go before the objects are counted.
    scene.engine.Step(0.01);
    EXPECT_EQ(scene.engine.ObjectCount(), objects);
    EXPECT_FALSE(scene.controller->selfCastle);
    // One error for each of the two failed builds.
    EXPECT_EQ(scene.Errors().size(), 2u);
}

// Catalogue names already begin with the folder; the path must not repeat it.
TEST(CastleFactoryTemplatePath, NamesTheFolderOnce) {
    const std::pair<const char*, const char*> cases[] = {{"Castle/StoneKeep", "Castle/StoneKeep"},
                                                         {"StoneKeep", "Castle/StoneKeep"},
                                                         {"Keep/Castle", "Castle/Keep/Castle"}};
    // Only a leading folder counts: "Keep/Castle" contains the word at its end and still gets the
    // prefix.
    for (const auto& [name, path] : cases) {
        CastleModel model;
        model.name = name;
        EXPECT_EQ(CastleFactory::TemplatePath(model), path) << name;
    }
}

}  // namespace
}  // namespace varnhold::testing
