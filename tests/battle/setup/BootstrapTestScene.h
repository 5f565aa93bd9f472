/*
 * The fakes for popup, pooling, place buttons, bot and tutorial add a word to one shared list when
 * they are initialised and keep the arguments that tests compare, so a test can check both the
 * order and the wiring of the set-up. BootstrapTestScene owns that list and the battle scene, and
 * gives tests direct pointers to the objects in it. A test constructs it, adjusts it, calls Start
 * once to run the set-up, and then reads the fakes.
 */
#pragma once
// A battle scene around a GameBootstrap for tests: the small battle scene plus timer, messenger, places,
// unit containers, camera, the opponent's panel, and recording stand-ins for the collaborators that the
// set-up only calls (popup, pooling, place buttons, bot, tutorial).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleTestScene.h"
#include "battle/BattleTimer.h"
#include "battle/IBot.h"
#include "battle/IDisconnectTrigger.h"
#include "battle/IGameTutorialEngine.h"
#include "battle/IOpenPopupWindowButton.h"
#include "battle/IPoolingTowers.h"
#include "battle/IPopupWindow.h"
#include "battle/RoomMessageIntercepter.h"
#include "battle/entities/UnitButtons.h"
#include "battle/setup/GameBootstrap.h"
#include "platform/render/Camera.h"

namespace varnhold::testing {

// The order in which the set-up reached its collaborators.
using CallOrder = std::vector<std::string>;

// Has to be a mana listener as well as a window, but ignores mana changes. `order` must be set
// before Initialize, which uses it unchecked; the same holds for the other fakes that have one.
struct PopupFake : platform::Behaviour, IPopupWindow, IManaListener {
    CallOrder* order = nullptr;
    // Starts with every slot empty and is overwritten by a copy of what the set-up passes, so
    // empty slots can be told from filled ones afterwards.
    PlayerBaseData::Towers towers{};
    ManaController* mana = nullptr;
    platform::GameObject* particle = nullptr;
    void Initialize(const PlayerBaseData::Towers& inventory, ManaController* manaController, TowerFactory*,
                    platform::GameObject* spawnParticle) override {
        order->push_back("popup");
        towers = inventory;
        mana = manaController;
        particle = spawnParticle;
    }
    void CheckMana(int32_t) override {}
};

// Keeps copies of both place lists, so a test can tell whether the set-up gave the local player's
// side first and the opponent's second.
struct PoolingFake : platform::Behaviour, IPoolingTowers {
    CallOrder* order = nullptr;
    TowerPlaces self;
    TowerPlaces enemy;
    ISendMessageSpawnTower* sender = nullptr;
    void Initialize(const TowerPlaces& selfTowerPos, const TowerPlaces& enemyTowerPos, TowerFactory*,
                    ISendMessageSpawnTower* sendMessage, BattleController*) override {
        order->push_back("pooling");
        self = selfTowerPos;
        enemy = enemyTowerPos;
        sender = sendMessage;
    }
};

// Logs its index with the word, so the call list shows "place0" to "place5" and a swapped or
// skipped place becomes visible.
struct PlaceButtonFake : platform::Behaviour, IOpenPopupWindowButton {
    CallOrder* order = nullptr;
    // Stays -1 until Initialize runs, a value no real place has.
    int index = -1;
    IPopupWindow* popup = nullptr;
    void Initialize(TowerFactory*, IPopupWindow* popupWindow, int indexPos, BattleController*,
                    platform::GameObject*) override {
        order->push_back("place" + std::to_string(indexPos));
        index = indexPos;
        popup = popupWindow;
    }
};

// Keeps the castle, places, name text and castle factory it was given and takes no action, so the
// opponent's side stays as the set-up left it.
struct BotFake : platform::Behaviour, IBot {
    CallOrder* order = nullptr;
    TowerPlaces places;
    Castle* playerCastle = nullptr;
    platform::Text* botName = nullptr;
    CastleFactory* castleFactory = nullptr;
    void InitializeBot(TowerFactory*, UnitFactory*, CastleFactory* castles, Castle* castle, BattleController*,
                       const TowerPlaces& botTowerPlaces, platform::Text* name) override {
        order->push_back("bot");
        places = botTowerPlaces;
        playerCastle = castle;
        botName = name;
        castleFactory = castles;
    }
};

struct TutorialFake : platform::Behaviour, IGameTutorialEngine {
    CallOrder* order = nullptr;
    IPoolingTowers* pooling = nullptr;
    void InitializeTutorial(UnitFactory*, TowerFactory*, IPoolingTowers* poolingTowers,
                            BattleController*) override {
        order->push_back("tutorial");
        pooling = poolingTowers;
    }
};

// Counts its calls instead of logging them, as tests need to know that a heartbeat object was
// started exactly once.
struct TriggerFake : platform::Behaviour, IDisconnectTrigger {
    int initializations = 0;
    void Initialize(BattleController*, WaitReconnectWindow*) override { ++initializations; }
};

class BootstrapTestScene {
public:
    static constexpr int32_t kBootstrapViewID = 1;
    static constexpr int32_t kIntercepterViewID = 4;

    explicit BootstrapTestScene(BattleType type, std::optional<BattleTestScene::InRoom> room = std::nullopt);

    // Must stay declared before `scene`: members are initialised in declaration order, and the
    // reference is bound to what this pointer owns.
    std::unique_ptr<BattleTestScene> holder;
    BattleTestScene& scene;
    // The fakes hold the address of this list, so the test scene must not be moved once it is
    // built.
    CallOrder order;

    // The pointers from here on do not own anything: the components belong to objects of the
    // scene's engine and are valid only as long as `holder` keeps it.
    GameBootstrap* bootstrap = nullptr;
    BattleTimer* timer = nullptr;
    RoomMessageIntercepter* intercepter = nullptr;
    UnitButtons* unitButtons = nullptr;
    PopupFake* popup = nullptr;
    PoolingFake* pooling = nullptr;
    TutorialFake* tutorial = nullptr;
    // Filled during Start, one entry per place in the order the set-up asks for them, and only if
    // the hooks were provided.
    std::vector<PlaceButtonFake*> placeButtons;
    BotFake* bot = nullptr;
    platform::Camera* camera = nullptr;
    platform::Text* enemyName = nullptr;
    platform::GameObject* marker = nullptr;

    platform::Engine& engine() { return scene.engine; }
    // Runs the set-up (Start) in the next frame.
    void Start() { scene.engine.Step(1.0 / 60.0); }
    // Hands out stand-ins for the components the set-up attaches itself.
    void ProvideBotAndPlaceButtons();
    // Adds owned towers of the given base indices to the inventory, in order.
    void AddInventoryTowers(const std::vector<int>& baseIndices);

private:
    void MakePlaces();
};

}  // namespace varnhold::testing
