#pragma once
// The battle's messenger to the other peer: announces spawns and destructions of castles, towers and units,
// and builds or removes the mirrors when the other peer announces its own.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/ISendMessageSpawnCastle.h"
#include "battle/ISendMessageSpawnTower.h"
#include "battle/ISendMessageSpawnUnit.h"
#include "battle/MetodParameters.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/room/IRoomCallbacks.h"
#include "platform/room/RemoteArg.h"

namespace varnhold {

namespace platform {
class NetworkView;
}
class BattleController;
class CastleFactory;
class IEnemyTowerSpawner;
class IEnemyUnitSpawner;

class RoomMessageIntercepter : public platform::Behaviour,
                               public platform::IRoomCallbacks,
                               public ISendMessageSpawnTower,
                               public ISendMessageSpawnUnit,
                               public ISendMessageSpawnCastle {
public:
    // Never filled; kept with the other state of the messenger.
    std::vector<MetodParameters> parametersStorage;

    // Finds the view and binds the receivers. Any collaborator may be null: the messages that need it are
    // then dropped with a log line.
    void Initialize(IEnemyUnitSpawner* unitFactory, CastleFactory* castleFactory,
                    IEnemyTowerSpawner* towerFactory, BattleController* battleController);
    platform::NetworkView* View() const;

    // ISendMessageSpawnUnit (spawn and destruction messages are gated by the opponent's heartbeat)
    void SendMessageSpawnEnemyUnit(int32_t viewID, const std::string& unitName,
                                   platform::Vector3 spawnPosition, int32_t lvl) override;
    void DestroyUnit(platform::GameObject* unit) override;
    void EnemySkillInitialize(int32_t lvl) override;
    // ISendMessageSpawnCastle (not gated)
    void SendMessageSpawnEnemyCastle(int32_t viewID, const std::string& castleName,
                                     platform::Vector3 spawnPosition, int32_t lvl) override;
    // ISendMessageSpawnTower (gated)
    void SendMessageSpawnEnemyTower(int32_t viewID, int32_t towerAssetID, int32_t towerTemplateLvl,
                                    int32_t damage, float speedAttack, int32_t spawnPos) override;
    void DestroyTower(platform::GameObject* tower) override;

    // Remote-call receivers.
    void SpawnEnemyUnit(int32_t viewID, const std::string& unitName, platform::Vector3 spawnPosition,
                        int32_t lvl);
    void SpawnEnemyCastle(int32_t viewID, const std::string& castleName, platform::Vector3 spawnPosition,
                          int32_t lvl);
    void SpawnEnemyTower(int32_t viewID, int32_t towerAssetID, int32_t towerTemplateLvl, int32_t damage,
                         float speedAttack, int32_t spawnPos);
    void RPCDestroyTower(int32_t viewID);
    void RPCDestroyUnit(int32_t viewID);
    void RPCEnemySkillInitialize(int32_t lvl);

    void OnPlayerEnteredRoom(const platform::RoomPlayer&) override {}
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BindReceivers();
    void UnbindReceivers();
    // Sent only while the opponent's heartbeat is alive; otherwise lost, without retry.
    void SendGated(const char* method, std::vector<platform::RemoteArg> args);
    void Send(const char* method, std::vector<platform::RemoteArg> args);
    // Tells the other peer (gated), forgets the view here and destroys the object.
    void DestroyAnnounced(platform::GameObject* object, const char* method);
    // The object of an opponent's mirror view; null (with a log line) for an unknown view or one that is
    // not the opponent's, so a peer can only remove what it owns.
    platform::GameObject* FindMirror(int32_t viewID, const char* method) const;
    void ForgetAndDestroy(int32_t viewID, platform::GameObject& object);
    void Missing(const char* method, const char* collaborator) const;

    platform::Ref<platform::NetworkView> view;
    IEnemyUnitSpawner* unitFactory = nullptr;
    CastleFactory* castleFactory = nullptr;
    IEnemyTowerSpawner* towerFactory = nullptr;
    platform::Ref<BattleController> battleController;
    bool receiversBound = false;
    bool listening = false;
};

}  // namespace varnhold
