#pragma once
// Builds towers on tower places: the player's own, the bot's and the mirrors of the online opponent's.
#include <cstdint>
#include <memory>
#include <vector>

#include "account/catalogue/TowerData.h"
#include "battle/IEnemyTowerSpawner.h"
#include "battle/TowerPlaces.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/events/Event.h"
#include "platform/math/Vector3.h"

namespace varnhold {

namespace platform {
class Engine;
class Transform;
}  // namespace platform
class BattleController;
class IPoolingTowers;
class ISendMessageSpawnTower;

class TowerFactory : public IEnemyTowerSpawner {
public:
    struct Collaborators {
        TowerPlaces selfSpawnTowerPositions;
        TowerPlaces enemySpawnTowerPositions;
        IPoolingTowers* poolingTowers = nullptr;
        ISendMessageSpawnTower* sendMessageSpawnTower = nullptr;
        platform::Transform* selfMobs = nullptr;
        platform::Transform* enemyMobs = nullptr;
        BattleController* battleController = nullptr;
    };

    // The tower catalogue is the application's.
    TowerFactory(platform::Engine& engine, Collaborators collaborators);
    // With an explicit catalogue (tests, tools).
    TowerFactory(platform::Engine& engine, Collaborators collaborators,
                 std::vector<std::shared_ptr<TowerData>> towerDatas);
    TowerFactory(const TowerFactory&) = delete;
    TowerFactory& operator=(const TowerFactory&) = delete;

    // Each returns the tower's object, or null (with a log line) when it cannot be made.
    // At own place `spawnIndexPos`; announced to the other peer and reported to the battle.
    platform::Ref<platform::GameObject> CreateSelf(int towerAssetID, int towerTemplateLvl, int damage,
                                                   float speedAttack);
    // The opponent's "SpawnEnemyTower": a mirror with the owner's view id on the opponent's place spawnPos.
    platform::Ref<platform::GameObject> CreateEnemy(int32_t viewID, int32_t towerAssetID,
                                                    int32_t towerTemplateLvl, int32_t damage,
                                                    float speedAttack, int32_t spawnPos) override;
    // A bot tower under `position`, a place transform of the bot's side.
    platform::Ref<platform::GameObject> CreateBot(platform::Transform* position, int towerAssetID,
                                                  int towerTemplateLvl, int damage, float speedAttack);

    const std::vector<std::shared_ptr<TowerData>>& towerDatas() const { return towerDataList; }
    const TowerPlaces& selfSpawnTowerPositions() const { return selfPlaces; }
    // Whether a tower already stands on own place `spawnIndexPos` (one was dragged there after the place
    // was chosen).
    bool SpawnPlaceTaken() const;
    const TowerPlaces& enemySpawnTowerPositions() const { return enemyPlaces; }

    // The own place index at which the next CreateSelf builds; callers set it first.
    int32_t spawnIndexPos = 0;
    // A tower's position relative to its place.
    platform::Vector3 standartLocalPosition{0.0f, 0.0f, -0.2f};
    // Raised after each own tower.
    platform::EventHandler selfTowerSpawned;
    // Raised after each bot tower, so that a battle report can count them.
    platform::EventHandler botTowerSpawned;

private:
    const platform::Template* LevelTemplate(int towerAssetID, int towerTemplateLvl, const char* caller) const;
    platform::Ref<platform::GameObject> PlaceCopy(const platform::Template& entry,
                                                  platform::Transform* place);
    // Level template copied onto `place` with a view registered (fresh id when viewID is 0).
    platform::Ref<platform::GameObject> Build(int towerAssetID, int towerTemplateLvl,
                                              platform::Transform* place, int32_t viewID, const char* caller);
    void DisablePlaceCollider(platform::Transform& place) const;

    platform::Engine& engine;
    std::vector<std::shared_ptr<TowerData>> towerDataList;
    TowerPlaces selfPlaces;
    TowerPlaces enemyPlaces;
    platform::Ref<platform::Transform> selfMobs;
    platform::Ref<platform::Transform> enemyMobs;
    IPoolingTowers* poolingTowers;
    ISendMessageSpawnTower* sendMessageSpawnTower;
    platform::Ref<BattleController> battleController;
};

}  // namespace varnhold
