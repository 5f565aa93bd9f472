#pragma once
// Puts units on the field: the player's own, the bot's, the mirrors of the online opponent's and the units
// rebuilt after a reconnect; carries both sides' base skill.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "account/BattleType.h"
#include "account/catalogue/MobData.h"
#include "battle/BattleSide.h"
#include "battle/IEnemyUnitSpawner.h"
#include "battle/IUnitReconnector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Vector3.h"

namespace varnhold {

namespace platform {
class Engine;
class Image;
class Transform;
}  // namespace platform
class BattleController;
class ISendMessageSpawnUnit;
class PlayerBaseData;
class PlayerMobData;
struct UnitCash;

class UnitFactory : public IEnemyUnitSpawner, public IUnitReconnector {
public:
    // The resource folder from which the room service loads unit templates by name.
    static constexpr const char* unitTemplatePath = "Mob/MobPref/";
    // Own and bot units stand a little smaller than their templates.
    static constexpr float kUnitScale = 0.9f;

    struct Collaborators {
        platform::Transform* selfCastelParent = nullptr;
        platform::Transform* enemyCastelParent = nullptr;
        platform::Transform* selfMobsStorage = nullptr;
        platform::Transform* enemyMobsStorage = nullptr;
        // The unit catalogue of the battle's base; mirrors are found here by name.
        std::vector<std::shared_ptr<MobData>> mobsAssets;
        ISendMessageSpawnUnit* senderMessageEnemy = nullptr;
        BattleController* battleController = nullptr;
        // The set-up's OnEnemyConnect: the own skill is announced once the opponent is known.
        platform::EventHandler* onEnemyConnect = nullptr;
        platform::Image* enemySkillImage = nullptr;
    };

    UnitFactory(platform::Engine& engine, Collaborators collaborators);
    ~UnitFactory() override;
    UnitFactory(const UnitFactory&) = delete;
    UnitFactory& operator=(const UnitFactory&) = delete;

    static std::string TemplatePath(const std::string& templateName) {
        return unitTemplatePath + templateName;
    }

    // Each returns the unit's object, or null (with a log line) when it cannot be made.
    platform::Ref<platform::GameObject> CreateSelf(std::shared_ptr<PlayerMobData> unitData);
    platform::Ref<platform::GameObject> CreateBot(std::shared_ptr<PlayerMobData> unitData);
    // The opponent's spawn message; `spawnPosition` is not used: the room service moves the object.
    platform::Ref<platform::GameObject> CreateEnemy(int32_t viewID, const std::string& unitName,
                                                    platform::Vector3 spawnPosition, int32_t lvl) override;
    platform::Ref<platform::GameObject> ReconnectSelf(int32_t id) override;
    platform::Ref<platform::GameObject> ReconnectEnemy(int32_t id) override;
    platform::Ref<platform::GameObject> ExeptionReconnectEnemy(int32_t id) override;
    // The opponent reported its base skill.
    void EnemySkillInitialize(int32_t lvl) override;

    // The first catalogue entry with that name or id; null when none.
    std::shared_ptr<const MobData> GetUnitData(const std::string& name) const;
    std::shared_ptr<const MobData> GetUnitData(int32_t id) const;
    // Local position of a new own unit: the two players of a room battle spawn at opposite ends.
    platform::Vector3 SpawnPos();

    // Raised after an own unit is created in a tutorial battle.
    platform::EventHandler selfUnitSpawn;
    // Raised after every own unit and every bot unit (not mirrors), so that a battle report can count them.
    platform::EventHandler ownUnitCreated;
    platform::EventHandler botUnitCreated;

    BattleType battleType = BattleType::PvP;
    bool selfSkillBuyed = false;
    int32_t selfSkillLvl = 0;
    bool enemySkillBuyed = false;
    int32_t enemySkillLvl = 0;

private:
    bool Online() const { return battleType == BattleType::PvP; }
    void SetupSkill();
    void AnnounceSkill();
    // The player's current base, whose skill the own (and the bot's) units get.
    const PlayerBaseData* CurrentBase() const;
    // The unit's template path; empty, with a log line, when the unit has no template.
    std::string PathOf(const PlayerMobData& unitData) const;
    // A copy of the unit's template under `storage`, scaled down and at SpawnPos; no view id of its own.
    platform::Ref<platform::GameObject> LocalTemplateCopy(const PlayerMobData& unitData,
                                                          platform::Transform* storage);
    platform::Ref<platform::GameObject> NetworkedCopy(const PlayerMobData& unitData);
    // The object carrying view `viewID`, or null with a log line naming `caller`. The opponent names the
    // ids of mirrors, so a view must be the opponent's (or, for own units, ours) to be taken.
    platform::GameObject* ObjectOfView(int32_t viewID, bool mine, const char* caller) const;
    static void FaceTheField(platform::GameObject& unit);
    // Stores the unit's record in the battle and makes the object an own unit with it.
    void RecordAndInitializeSelf(platform::GameObject& unit, const std::shared_ptr<PlayerMobData>& unitData);
    void ApplySelfSkill(platform::GameObject& unit) const;
    platform::Ref<platform::GameObject> RebuildEnemy(int32_t id, std::shared_ptr<UnitCash> record,
                                                     bool withRecord);
    // A unit the object still carries after a rejoin: paused and listed once more, unless it has died.
    template <class Unit>
    platform::Ref<platform::GameObject> Relist(platform::GameObject& object, Unit& unit, BattleSide side);

    platform::Engine& engine;
    platform::Ref<platform::Transform> selfCastelParent;
    platform::Ref<platform::Transform> enemyCastelParent;
    platform::Ref<platform::Transform> selfMobsStorage;
    platform::Ref<platform::Transform> enemyMobsStorage;
    std::vector<std::shared_ptr<MobData>> mobsAssets;
    ISendMessageSpawnUnit* senderMessageEnemy;
    platform::Ref<BattleController> battleController;
    platform::EventHandler* onEnemyConnect;
    platform::Ref<platform::Image> enemySkillImage;
    bool announcing = false;
};

}  // namespace varnhold
