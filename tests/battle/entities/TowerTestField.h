#pragma once
// A battle field for tower tests: a range and a field tower kind with nine level templates each, both
// sides' tower places, a tower factory whose spawn messages are recorded, and shells that note their time.
#include <memory>
#include <string>
#include <vector>

#include "UnitTestField.h"
#include "battle/ISendMessageSpawnTower.h"
#include "battle/TowerPlaces.h"
#include "battle/entities/NewTower.h"
#include "battle/entities/TowerFactory.h"

namespace varnhold::testing {

struct SpawnTowerRecorder : ISendMessageSpawnTower {
    struct Message {
        int32_t viewID, towerAssetID, towerTemplateLvl, damage;
        float speedAttack;
        int32_t spawnPos;
    };
    std::vector<Message> messages;
    void SendMessageSpawnEnemyTower(int32_t viewID, int32_t towerAssetID, int32_t towerTemplateLvl,
                                    int32_t damage, float speedAttack, int32_t spawnPos) override {
        messages.push_back({viewID, towerAssetID, towerTemplateLvl, damage, speedAttack, spawnPos});
    }
    void DestroyTower(platform::GameObject*) override {}
};

class TowerTestField : public UnitTestField {
public:
    static constexpr int kRangeTower = 0;
    static constexpr int kFieldTower = 1;
    static constexpr float kRange = 4.0f;
    // Own places stand at y = -6, the opponent's at y = +6, both at x = -5, -3, ..., 5.
    static constexpr float kPlaceY = 6.0f;

    TowerTestField();
    explicit TowerTestField(InRoom room);

    TowerPlaces selfPlaces;
    TowerPlaces enemyPlaces;
    SpawnTowerRecorder spawnMessages;
    std::unique_ptr<TowerFactory> factory;

    // An own tower through the factory at place `place`; attack speed in attacks per second.
    NewTower& OwnTower(int kind, int place = 0, float attacksPerSecond = 2.0f, int damage = 10);
    NewTower& BotTower(int kind, int place = 0, float attacksPerSecond = 2.0f, int damage = 10);
    static NewTower& TowerOf(const platform::Ref<platform::GameObject>& object);
    // Takes a unit out as a dying unit does: out of its list, death raised, object removed.
    void Kill(DamageTargetStub& unit);
    // Remote calls of one name sent so far.
    std::vector<platform::RemoteCall> SentCalls(const std::string& method) const;

private:
    void Build();
    void AddTowerKind(const std::string& name, TypeAttack type, bool haveEffect);
    std::shared_ptr<ShellModel> bolt;
    std::shared_ptr<FieldModel> field;
};

}  // namespace varnhold::testing
