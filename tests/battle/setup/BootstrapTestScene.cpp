/*
 * Wires a GameBootstrap by hand on top of the small battle scene, with fakes that write into one
 * shared call list. The constructor only creates objects and fills fields; the set-up itself runs
 * in the frame that Start steps. Between the two a test can clear a field, add inventory towers or
 * provide the bot and place buttons, and the set-up then meets that state.
 */
#include "BootstrapTestScene.h"

#include "account/catalogue/TowerData.h"
#include "platform/room/NetworkView.h"

namespace varnhold::testing {

namespace {
// The scene has separate constructors for play with and without a room, so the choice is made
// here. It lives on the heap, which keeps its address fixed for the `scene` reference.
std::unique_ptr<BattleTestScene> MakeScene(std::optional<BattleTestScene::InRoom> room) {
    return room ? std::make_unique<BattleTestScene>(*room) : std::make_unique<BattleTestScene>();
}
}  // namespace

BootstrapTestScene::BootstrapTestScene(BattleType type, std::optional<BattleTestScene::InRoom> room)
    : holder(MakeScene(room)), scene(*holder) {
    platform::Engine& e = scene.engine;
    // Has to be set before the first frame, when the set-up picks sides and opponent by it.
    scene.app->_battleType = type;

    platform::GameObject& timerObject = e.CreateGameObject("BattleTimer");
    timerObject.AddComponent<platform::NetworkView>().RegisterAs(3);
    timer = &timerObject.AddComponent<BattleTimer>();
    timer->battleController = scene.controller;

    platform::GameObject& messenger = e.CreateGameObject("RoomMessageIntercepter");
    // A fixed id instead of an allocated one lets a test address calls to this view by a constant.
    messenger.AddComponent<platform::NetworkView>().RegisterAs(kIntercepterViewID);
    intercepter = &messenger.AddComponent<RoomMessageIntercepter>();

    platform::GameObject& cameraObject = e.CreateGameObject("Main Camera");
    cameraObject.tag = "MainCamera";
    // The first side must still find the camera exactly here after the set-up; only the second
    // side moves it.
    cameraObject.transform().SetPosition({0, -10.6f, -10});
    camera = &cameraObject.AddComponent<platform::Camera>();

    unitButtons = &e.CreateGameObject("UnitButtons").AddComponent<UnitButtons>();
    popup = &e.CreateGameObject("Popup").AddComponent<PopupFake>();
    // The fakes write through this pointer unchecked, so each gets it before the set-up can call
    // it.
    popup->order = &order;
    pooling = &e.CreateGameObject("Pooling").AddComponent<PoolingFake>();
    pooling->order = &order;
    tutorial = &e.CreateGameObject("Tutorial").AddComponent<TutorialFake>();
    tutorial->order = &order;
    enemyName = &e.CreateGameObject("EnemyName").AddComponent<platform::Text>();
    marker = &e.CreateGameObject("Marker");

    platform::GameObject& object = e.CreateGameObject("GameBootstrap");
    object.AddComponent<platform::NetworkView>().RegisterAs(kBootstrapViewID);
    bootstrap = &object.AddComponent<GameBootstrap>();
    bootstrap->battleController = scene.controller;
    bootstrap->battleTimer = timer;
    bootstrap->poolingTowers = pooling;
    bootstrap->popupWindow = popup;
    bootstrap->unitButtons = unitButtons;
    bootstrap->selfHpMpBars = scene.selfBars.bars;
    bootstrap->enemyHpMpBars = scene.enemyBars.bars;
    bootstrap->roomMessageIntercepter = intercepter;
    bootstrap->tutorialEngine = tutorial;
    bootstrap->firstPlayerCastleParent = scene.selfParent;
    bootstrap->secondPlayerCastleParent = scene.enemyParent;
    bootstrap->playerMobParent = &e.CreateGameObject("PlayerUnits").transform();
    bootstrap->enemyMobParent = &e.CreateGameObject("EnemyUnits").transform();
    bootstrap->enemyName = enemyName;
    bootstrap->enemyLvl = scene.enemyLvlText;
    bootstrap->humanBase = scene.humans;
    bootstrap->towerSpawnPositionParticle = marker;
    MakePlaces();
    // Controller, timer and bootstrap refer to one another, so these links are closed once all
    // three exist.
    scene.controller->battleTimer = timer;
    scene.controller->gameBootstrap = bootstrap;
}

// Places each side's six towers in a row centred on x = 0: index 0 is at x = -2.5 and index 5 at x
// = 2.5. The first side's row is at y = -5, the second's at y = 5.
void BootstrapTestScene::MakePlaces() {
    for (size_t i = 0; i < kTowerPlaceCount; ++i) {
        const float x = static_cast<float>(i) - 2.5f;
        bootstrap->firstPlayerTowerPos[i] =
            &scene.engine.CreateGameObject("First " + std::to_string(i)).transform();
        bootstrap->firstPlayerTowerPos[i]->SetPosition({x, -5, 0});
        bootstrap->secondPlayerTowerPos[i] =
            &scene.engine.CreateGameObject("Second " + std::to_string(i)).transform();
        bootstrap->secondPlayerTowerPos[i]->SetPosition({x, 5, 0});
    }
}

// Only stores two hooks; the fakes are made when the set-up calls them, so this must come before
// Start. Without it `bot` stays null and `placeButtons` empty.
void BootstrapTestScene::ProvideBotAndPlaceButtons() {
    bootstrap->addBot = [this](platform::GameObject& owner) -> IBot* {
        bot = &owner.AddComponent<BotFake>();
        bot->order = &order;
        return bot;
    };
    bootstrap->addPlaceButton = [this](platform::GameObject& place) -> IOpenPopupWindowButton* {
        auto& button = place.AddComponent<PlaceButtonFake>();
        button.order = &order;
        placeButtons.push_back(&button);
        return &button;
    };
}

// Ids count positions in the list, not towers per base: {0, 1, 0} gives ids 0, 1 and 2, of which 0
// and 2 are on base 0.
void BootstrapTestScene::AddInventoryTowers(const std::vector<int>& baseIndices) {
    int id = 0;
    for (int baseIndex : baseIndices) {
        auto data = std::make_shared<TowerData>();
        data->idItem(id++);
        data->towerMainSettings.attackSpeed = 1.0f;
        scene.Account().Inventory.push_back(std::make_shared<PlayerTowerData>(data, 1, baseIndex, 0));
    }
}

}  // namespace varnhold::testing
