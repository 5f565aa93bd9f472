#pragma once
// A battle scene with units: a unit catalogue for both bases with registered unit and shell templates, the
// unit storages, the opponent's skill icon, a recorder of spawn messages and a unit factory made on demand.
#include <memory>
#include <string>
#include <vector>

#include "../BattleTestScene.h"
#include "SpawnRoomStub.h"
#include "account/owned/PlayerMobData.h"
#include "battle/ISendMessageSpawnUnit.h"
#include "battle/entities/UnitFactory.h"
#include "platform/ui/Image.h"

namespace varnhold::platform {
class LoopbackRoomServer;
}

namespace varnhold::testing {

struct SpawnUnitRecorder : ISendMessageSpawnUnit {
    struct Spawn {
        int32_t viewID;
        std::string unitName;
        platform::Vector3 spawnPosition;
        int32_t lvl;
    };
    std::vector<Spawn> spawns;
    std::vector<int32_t> skills;
    void SendMessageSpawnEnemyUnit(int32_t viewID, const std::string& unitName,
                                   platform::Vector3 spawnPosition, int32_t lvl) override {
        spawns.push_back({viewID, unitName, spawnPosition, lvl});
    }
    void DestroyUnit(platform::GameObject*) override {}
    void EnemySkillInitialize(int32_t lvl) override { skills.push_back(lvl); }
};

class UnitSpawnScene : public BattleTestScene {
public:
    // Units of "Humans": "Militia" (melee, cost 2, cooldown 3 s), "Archer" (ranged, shoots "Arrow", cost 3,
    // cooldown 4 s), "Knight" (melee, cost 500: never affordable); of "Orcs": "Grunt" (melee).
    struct Options {
        BattleType battleType = BattleType::PvE;
        // 0: the engine's offline client; otherwise a room stub with this local actor.
        int32_t localActor = 0;
        bool skillBuyed = false;
        int32_t skillLvl = 0;
        // When set, the engine joins this in-process room service instead (localActor is then unused).
        platform::LoopbackRoomServer* server = nullptr;
    };

    explicit UnitSpawnScene(Options options);
    UnitSpawnScene() : UnitSpawnScene(Options{}) {}

    Options options;
    SpawnRoomStub* room = nullptr;
    platform::Transform* selfStorage = nullptr;
    platform::Transform* enemyStorage = nullptr;
    platform::Image* enemySkillImage = nullptr;
    SpawnUnitRecorder sender;
    std::unique_ptr<UnitFactory> factory;

    std::shared_ptr<PlayerMobData> Unit(const std::string& name, int level = 1) const;
    std::shared_ptr<const MobData> Mob(const std::string& name) const;
    // Announces through `announcer` when given, else through the recorder.
    UnitFactory& MakeUnitFactory(ISendMessageSpawnUnit* announcer = nullptr);
    // The other peer's unit object, as its networked instantiation builds it here.
    platform::GameObject* PeerUnitObject(const std::string& templateName, int32_t viewId);
    platform::GameObject* ObjectOfView(int32_t viewId);
    platform::GameObject& MakeMainCamera(platform::Vector3 position);

private:
    void AddUnits();
};

}  // namespace varnhold::testing
