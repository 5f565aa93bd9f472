#pragma once
// Sets a battle up once when its scene starts: sides, factories, the own castle, buttons, popup and tower
// places, then the opponent; and the handshake by which the two peers of a room battle learn of each other.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/BattleType.h"
#include "account/catalogue/BaseData.h"
#include "account/owned/PlayerBaseData.h"
#include "battle/IEnemyConnection.h"
#include "battle/TowerPlaces.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Vector3.h"
#include "platform/room/RemoteArg.h"

namespace varnhold {

namespace platform {
class Image;
class NetworkView;
class Text;
class Transform;
}  // namespace platform
class BattleController;
class BattleTimer;
class CastleFactory;
class HpMpBars;
class IBot;
class IDisconnectTrigger;
class IGameTutorialEngine;
class IOpenPopupWindowButton;
class IPoolingTowers;
class IPopupWindow;
class ManaController;
class PlayerAccount;
class RoomMessageIntercepter;
class TowerFactory;
class UnitButtons;
class UnitFactory;
class WaitReconnectWindow;

class GameBootstrap : public platform::Behaviour, public IEnemyConnection {
public:
    // The networked template of each player's heartbeat object.
    static constexpr const char* kDisconnectTriggerPath = "DisconnectTrigger";
    static constexpr int32_t kTutorialCastleHP = 2000;

    GameBootstrap();
    ~GameBootstrap() override;

    // --- scene references. A collaborator that is absent skips the steps that need it, with one log line.
    platform::Ref<BattleController> battleController;
    platform::Ref<BattleTimer> battleTimer;
    platform::InterfaceRef<IPoolingTowers> poolingTowers;
    platform::InterfaceRef<IPopupWindow> popupWindow;
    platform::Ref<UnitButtons> unitButtons;
    platform::Ref<HpMpBars> selfHpMpBars;
    platform::Ref<HpMpBars> enemyHpMpBars;
    platform::Ref<RoomMessageIntercepter> roomMessageIntercepter;
    platform::Ref<WaitReconnectWindow> waitReconnectWindow;
    platform::InterfaceRef<IGameTutorialEngine> tutorialEngine;
    TowerPlaces firstPlayerTowerPos;
    TowerPlaces secondPlayerTowerPos;
    platform::Ref<platform::Transform> firstPlayerCastleParent;
    platform::Ref<platform::Transform> secondPlayerCastleParent;
    platform::Ref<platform::Transform> playerMobParent;
    platform::Ref<platform::Transform> enemyMobParent;
    platform::Ref<platform::Text> enemyName;
    platform::Ref<platform::Text> enemyLvl;
    platform::Ref<platform::Image> enemySkillImage;
    std::shared_ptr<const BaseData> humanBase;
    // The bootstrap's own view; the one on its object when not set.
    platform::Ref<platform::NetworkView> roomView;
    platform::Ref<platform::GameObject> towerSpawnPositionParticle;
    // Euler degrees and position of the camera of a room battle's second player.
    platform::Vector3 enemyCameraRot{25.0f, 0.0f, 180.0f};
    platform::Vector3 enemyCameraPos{0.0f, 10.6f, -10.0f};

    // Components the set-up attaches itself; the scene supplies how to make them.
    std::function<IBot*(platform::GameObject& owner)> addBot;
    std::function<IOpenPopupWindowButton*(platform::GameObject& place)> addPlaceButton;

    // A room battle against the other player of the room (the handshake) instead of the bot.
    bool playOnline = false;

    // --- state
    BattleType battleType = BattleType::PvP;
    platform::EventHandler OnEnemyConnect;

    void Start() override;
    void Awake() override;
    void OnDestroy() override;

    // The room handshake; started in place of the bot when the battle is played online.
    void OnlineInitialize();
    // Remote-call receivers.
    void EnemyConnect();
    void SetEnemyName(const std::string& name);
    void InitEnemyDisconnectRrigger(int32_t viewId);

    bool isEnemyConnect() const override { return enemyConnected; }
    int32_t selfDisconnectTriggerID() const override { return selfTriggerID; }
    int32_t enemyDisconnectTriggerID() const override { return enemyTriggerID; }
    // Whether the local player takes the first side of the field.
    bool IsFirstSide() const;

    CastleFactory* castleFactory() const { return castles.get(); }
    UnitFactory* unitFactory() const { return units.get(); }
    TowerFactory* towerFactory() const { return towers.get(); }
    platform::Ref<platform::GameObject> castle() const { return ownCastle; }
    ManaController* manaController() const;
    IBot* bot() const { return botPlayer.Get(); }

private:
    void BindReceivers();
    void UnbindReceivers();
    void Send(const char* method, std::vector<platform::RemoteArg> args = {});
    void Missing(const std::string& what) const;
    PlayerAccount* Account() const;
    PlayerBaseData* CurrentBase() const;

    // Start, step by step.
    bool ReadBattleType();
    void PlaceCamera();
    PlayerBaseData::Towers CollectBaseTowers() const;
    void CreateFactories();
    void InitializeMessaging();
    void CreateOwnCastle();
    void InitializeUnitButtons();
    void InitializePopup(const PlayerBaseData::Towers& towers);
    void InitializeTowerPlaces();
    void StartOpponent();
    void StartBot();
    void StartTutorial();

    // OnEnemyConnect subscribers of the handshake.
    void InitializeDisconnectTrigger();
    // Tells the other peer the player's name, once.
    void SetEnemyName();
    static constexpr void (GameBootstrap::*kSendName)() = &GameBootstrap::SetEnemyName;
    void InitializeTrigger(platform::GameObject* object, const char* whose);

    const TowerPlaces& OwnPlaces() const;
    const TowerPlaces& EnemyPlaces() const;

    std::unique_ptr<CastleFactory> castles;
    std::unique_ptr<UnitFactory> units;
    std::unique_ptr<TowerFactory> towers;
    platform::Ref<platform::GameObject> ownCastle;
    platform::InterfaceRef<IBot> botPlayer;
    bool enemyConnected = false;
    int32_t selfTriggerID = 0;
    int32_t enemyTriggerID = 0;
    bool receiversBound = false;
    bool timerSubscribed = false;
};

}  // namespace varnhold
