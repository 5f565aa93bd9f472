#pragma once
// A small battle scene for tests: the device's App with a two-base catalogue and a paying account, a
// battle controller with its result windows, both HP/MP bars, the castle parents and castle templates.
#include <memory>
#include <string>
#include <vector>

#include "RoomStub.h"
#include "account/FirestorManager.h"
#include "account/catalogue/Catalogue.h"
#include "battle/BattleController.h"
#include "battle/CastleFactory.h"
#include "battle/HpMpBars.h"
#include "battle/IBotReaction.h"
#include "battle/IManaListener.h"
#include "battle/ISendMessageSpawnCastle.h"
#include "battle/LoseWindow.h"
#include "battle/NextLevelWindow.h"
#include "battle/WinWindow.h"
#include "menu/App.h"
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace varnhold::testing {

struct CountingGateway : FirestorManager {
    int experienceUpgrades = 0;
    void UpgradeExperiance() override { ++experienceUpgrades; }
};

// Follows a pool and writes "<name>:<mp>" into a log shared with other listeners, to show their order.
struct ManaListenerStub : platform::Behaviour, IManaListener {
    std::string name;
    std::vector<std::string>* calls = nullptr;
    void CheckMana(int32_t mp) override { calls->push_back(name + ":" + std::to_string(mp)); }
};

// Counts into the test's own variable, which outlives the bot.
struct BotStub : platform::Behaviour, IBotReaction {
    int* reactions = nullptr;
    void BotReaction() override { ++*reactions; }
};

struct SpawnCastleRecorder : ISendMessageSpawnCastle {
    struct Message {
        int32_t viewID;
        std::string castleName;
        platform::Vector3 spawnPosition;
        int32_t lvl;
    };
    std::vector<Message> messages;
    void SendMessageSpawnEnemyCastle(int32_t viewID, const std::string& castleName,
                                     platform::Vector3 spawnPosition, int32_t lvl) override {
        messages.push_back({viewID, castleName, spawnPosition, lvl});
    }
};

class BattleTestScene {
public:
    // Castles of the catalogue: "Keep" (base "Humans", 1000 HP, 100 MP, 10 per second, defence 20) and
    // "Fort" (base "Orcs", 800 HP, 80 MP, 8 per second, defence 0).
    static constexpr int kOwnBaseLvl = 4;

    // A room stub in place of the engine's offline client.
    struct InRoom {
        int32_t localActor = 1;
        bool inRoom = true;
    };

    BattleTestScene();
    explicit BattleTestScene(InRoom room);

    CountingGateway gateway;
    platform::Engine engine;
    platform::Engine::Scope scope{engine};
    std::shared_ptr<Catalogue> catalogue;
    std::shared_ptr<BaseData> humans;
    std::shared_ptr<BaseData> orcs;

    App* app = nullptr;
    BattleController* controller = nullptr;
    WinWindow* winWindow = nullptr;
    LoseWindow* loseWindow = nullptr;
    NextLevelWindow* lvlUpWindow = nullptr;
    platform::Text* winCoinText = nullptr;
    platform::Text* winGemsText = nullptr;
    platform::Text* lvlUpText = nullptr;
    platform::Text* lvlUpManaText = nullptr;

    struct Bars {
        HpMpBars* bars = nullptr;
        platform::Text* hpText = nullptr;
        platform::Text* mpText = nullptr;
        platform::Slider* hpSlider = nullptr;
        platform::Slider* mpSlider = nullptr;
    };
    Bars selfBars;
    Bars enemyBars;
    platform::Transform* selfParent = nullptr;
    platform::Transform* enemyParent = nullptr;
    platform::Text* enemyLvlText = nullptr;

    RoomStub* stub = nullptr;
    std::vector<std::string> manaCalls;
    ManaListenerStub* unitButtons = nullptr;
    ManaListenerStub* popupWindow = nullptr;
    SpawnCastleRecorder spawnMessages;
    platform::EventHandler onEnemyConnect;

    // The stub, when the scene was made with one.
    RoomStub& Stub() { return *stub; }
    PlayerAccount& Account() { return app->PlayerAccount(); }
    int Coins() { return Account().wallet->coin(); }
    int Gems() { return Account().wallet->gems(); }
    std::unique_ptr<CastleFactory> MakeFactory();
    PlayerCastleData CastleAt(const BaseData& base, int lvl) const {
        return PlayerCastleData(lvl, *base.castle);
    }
    // The error lines written so far, in order.
    std::vector<std::string> Errors();
    std::vector<std::string> InfoLines();

private:
    void Build();
    Bars MakeBars(const std::string& name);
    void MakeWindows();
    void RegisterCastleTemplate(const CastleData& castle);
};

}  // namespace varnhold::testing
