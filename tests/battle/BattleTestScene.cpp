/*
 * Builds a battle scene by hand and keeps raw pointers to its components, which the engine's
 * objects hold. Both constructors settle the room client first and then run Build, which goes from
 * catalogue and castle templates to the App with its account, the controller, the windows, the
 * bars and the listeners. Later steps use pointers set by earlier ones, so the order matters.
 * Tests then act through the controller or a factory from MakeFactory, and read results from the
 * widgets, the wallet and the shared logs.
 */
#include "BattleTestScene.h"

#include "account/Wallet.h"
#include "account/owned/PlayerBaseData.h"
#include "battle/Castle.h"
#include "battle/ManaController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/room/NetworkView.h"
#include "platform/room/OfflineRoomClient.h"

namespace varnhold::testing {

namespace {

// The model's name is derived from the castle's, so "Keep" gets "Keep model". Distinct castle
// names therefore keep the two registered templates apart.
std::shared_ptr<BaseData> MakeBase(const std::string& baseName, const std::string& castleName, int hp, int mp,
                                   int step, int defence, platform::Color enemyColor) {
    auto model = std::make_shared<CastleModel>();
    model->name = castleName + " model";
    model->enemyFlagColor = enemyColor;
    auto castle = std::make_shared<CastleData>();
    castle->CastleTemplate = model;
    castle->Name = castleName;
    castle->HP = hp;
    castle->MP = mp;
    castle->MPStep = step;
    castle->Defence = defence;
    auto base = std::make_shared<BaseData>();
    base->Name = baseName;
    base->castle = castle;
    return base;
}

}  // namespace

// Leaves the engine's own offline client in place, which is what makes the downcast valid.
// Recording is switched on before Build so that calls sent while the scene is set up are kept as
// well.
BattleTestScene::BattleTestScene() {
    // The tests read what the battle sends.
    static_cast<platform::OfflineRoomClient&>(engine.Room()).RecordSentCalls();
    Build();
}

BattleTestScene::BattleTestScene(InRoom room) {
    auto made = std::make_unique<RoomStub>(&engine.Log(), room.localActor, room.inRoom);
    // The raw pointer has to be taken before the move, because afterwards the engine owns the stub
    // and the local pointer is empty.
    stub = made.get();
    // The client is replaced before Build creates anything, so components that look at the room
    // during setup already meet the stub.
    engine.SetRoomClient(std::move(made));
    Build();
}

// Must run once per scene, after the room client is settled. It fills the pointers that the
// accessors and MakeFactory dereference or pass on without checking.
void BattleTestScene::Build() {
    humans = MakeBase("Humans", "Keep", 1000, 100, 10, 20, platform::Color::red());
    orcs = MakeBase("Orcs", "Fort", 800, 80, 8, 0, platform::Color::green());
    catalogue = std::make_shared<Catalogue>();
    catalogue->BaseAssets = {humans, orcs};
    // Both castles need a template, because a test may create either one as the own or the enemy
    // castle.
    RegisterCastleTemplate(*humans->castle);
    RegisterCastleTemplate(*orcs->castle);

    // The App gets the address of the gateway. The gateway is declared before the engine and so is
    // destroyed after it, which keeps the pointer valid while the engine takes its objects down.
    app = &engine.CreateGameObject("App").AddComponent<App>(catalogue, &gateway);
    // Starts with no coins and no gems, so a balance read after a battle equals the reward paid.
    Account().wallet = std::make_shared<Wallet>(0, 0, &engine.Prefs(), gateway);
    Account().bases[0] = std::make_shared<PlayerBaseData>(kOwnBaseLvl, *humans);
    Account().currentBase = 0;
    // Opens a battle result before any ending can run; the ending tests expect to find exactly one
    // entry afterwards.
    Account().AddStartBattleResult("Maeli5");

    platform::GameObject& controllerObject = engine.CreateGameObject("BattleController");
    controllerObject.AddComponent<platform::NetworkView>();
    controller = &controllerObject.AddComponent<BattleController>();
    controller->Initialize(nullptr);
    // Needs the controller to exist, since the windows and the controller are linked in both
    // directions.
    MakeWindows();

    selfBars = MakeBars("SelfBars");
    enemyBars = MakeBars("EnemyBars");
    selfParent = &engine.CreateGameObject("FirstCastle").transform();
    // The parents stand on opposite sides of the origin, at z 10 and z -10, so a castle put under
    // the wrong one shows in its position.
    selfParent->SetPosition({0, 0, 10});
    enemyParent = &engine.CreateGameObject("SecondCastle").transform();
    enemyParent->SetPosition({0, 0, -10});
    enemyLvlText = &engine.CreateGameObject("EnemyLvl").AddComponent<platform::Text>();

    // Both listeners write into one log under different names, which makes the order in which they
    // are told about mana visible.
    unitButtons = &engine.CreateGameObject("UnitButtons").AddComponent<ManaListenerStub>();
    unitButtons->name = "buttons";
    unitButtons->calls = &manaCalls;
    popupWindow = &engine.CreateGameObject("PopupWindow").AddComponent<ManaListenerStub>();
    popupWindow->name = "popup";
    popupWindow->calls = &manaCalls;
}

// Wires each text both into its window and into the scene, so a test reads the very widget the
// window writes to.
void BattleTestScene::MakeWindows() {
    platform::GameObject& win = engine.CreateGameObject("WinWindow");
    winWindow = &win.AddComponent<WinWindow>();
    winCoinText = &engine.CreateGameObject("Coins", &win.transform()).AddComponent<platform::Text>();
    winGemsText = &engine.CreateGameObject("Gems", &win.transform()).AddComponent<platform::Text>();
    winWindow->coinText = winCoinText;
    winWindow->premiumCoinText = winGemsText;
    winWindow->battleController = controller;

    loseWindow = &engine.CreateGameObject("LoseWindow").AddComponent<LoseWindow>();
    loseWindow->battleController = controller;

    platform::GameObject& lvlUp = engine.CreateGameObject("NextLevelWindow");
    lvlUpWindow = &lvlUp.AddComponent<NextLevelWindow>();
    lvlUpText = &engine.CreateGameObject("Lvl", &lvlUp.transform()).AddComponent<platform::Text>();
    lvlUpManaText = &engine.CreateGameObject("Mana", &lvlUp.transform()).AddComponent<platform::Text>();
    lvlUpWindow->lvlText = lvlUpText;
    lvlUpWindow->manaCountText = lvlUpManaText;

    // Closes the circle: the controller opens these windows when a battle ends or a level-up is
    // shown.
    controller->winWindow = winWindow;
    controller->loseWindow = loseWindow;
    controller->lvlUpWindow = lvlUpWindow;
}

// Creates one complete set of widgets under its own object. The returned struct only borrows them,
// so copying it into selfBars or enemyBars still refers to the same components.
BattleTestScene::Bars BattleTestScene::MakeBars(const std::string& name) {
    Bars made;
    platform::GameObject& object = engine.CreateGameObject(name);
    made.bars = &object.AddComponent<HpMpBars>();
    made.hpText = &engine.CreateGameObject("HpText", &object.transform()).AddComponent<platform::Text>();
    made.mpText = &engine.CreateGameObject("MpText", &object.transform()).AddComponent<platform::Text>();
    made.hpSlider =
        &engine.CreateGameObject("HpSlider", &object.transform()).AddComponent<platform::Slider>();
    made.mpSlider =
        &engine.CreateGameObject("MpSlider", &object.transform()).AddComponent<platform::Slider>();
    made.bars->hpText = made.hpText;
    made.bars->mpText = made.mpText;
    made.bars->hpSlider = made.hpSlider;
    made.bars->mpSlider = made.mpSlider;
    return made;
}

// The template leaves its own pose on the object, so that the factory's reset shows.
void BattleTestScene::RegisterCastleTemplate(const CastleData& castleData) {
    const CastleModel& model = *castleData.CastleTemplate;
    platform::Template entry;
    entry.name = model.name;
    // Copied out because the build function is stored and runs after this call has returned; a
    // captured reference to the local would dangle by then.
    platform::Color enemyColor = model.enemyFlagColor;
    // Runs on an object that is being made from the template, and takes the engine from that
    // object, so the function does not depend on the scene.
    entry.build = [enemyColor](platform::GameObject& object) {
        platform::Engine& e = object.GetEngine();
        object.transform().SetLocalPosition({3, 1, 2});
        object.transform().SetLocalScale({2, 2, 2});
        object.transform().SetLocalEulerAngles({0, 90, 0});
        object.AddComponent<platform::NetworkView>();
        Castle& castle = object.AddComponent<Castle>();
        object.AddComponent<ManaController>();
        // The enemy colour is red for the Keep and green for the Fort while the flags start blue,
        // so a change of material can be seen and traced to its castle.
        castle.enemtMaterial = {"enemy flag", enemyColor};
        // Two flags, so that code which recolours only the first is caught.
        for (const char* flagName : {"Flag A", "Flag B"}) {
            auto& renderer =
                e.CreateGameObject(flagName, &object.transform()).AddComponent<platform::MeshRenderer>();
            renderer.material = {"flag", platform::Color::blue()};
            castle.flag.push_back(&renderer);
        }
    };
    // The path comes from the factory's own function, which keeps the registered key in step with
    // the one the factory derives from the model.
    engine.Resources().Register(CastleFactory::TemplatePath(model), entry);
}

// Each call returns a new factory over the same scene objects. It is given borrowed pointers, so
// it must not be used after the scene is gone.
std::unique_ptr<CastleFactory> BattleTestScene::MakeFactory() {
    CastleFactory::Collaborators c;
    c.selfCastelParent = selfParent;
    c.enemyCastelParent = enemyParent;
    c.popupWindow = popupWindow;
    c.unitButtons = unitButtons;
    c.selfHpMpBars = selfBars.bars;
    c.enemyHpMpBars = enemyBars.bars;
    c.sendMessageSpawnCastle = &spawnMessages;
    c.battleController = controller;
    c.enemyLvlText = enemyLvlText;
    c.onEnemyConnect = &onEnemyConnect;
    return std::make_unique<CastleFactory>(engine, c);
}

// Returns copies of the texts, so a list taken earlier does not change when more is logged.
std::vector<std::string> BattleTestScene::Errors() {
    std::vector<std::string> found;
    for (const auto& line : engine.Log().Lines())
        if (line.level == platform::LogLevel::Error) found.push_back(line.text);
    return found;
}

// Same filter for the info level; the ending tests search the result for a single line.
std::vector<std::string> BattleTestScene::InfoLines() {
    std::vector<std::string> found;
    for (const auto& line : engine.Log().Lines())
        if (line.level == platform::LogLevel::Info) found.push_back(line.text);
    return found;
}

}  // namespace varnhold::testing
