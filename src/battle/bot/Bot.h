#pragma once
// The computer opponent: pays its castle's mana for towers, merges and units, on a timer and in answer
// to the player's actions, with chances set by the castles' health, its occupied places and its complexity.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/owned/PlayerBaseData.h"
#include "battle/IBot.h"
#include "battle/IBotReaction.h"
#include "battle/IPause.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/events/Event.h"

namespace varnhold {

class ManaController;
class NewTower;
class PlayerAccount;

class Bot : public platform::Behaviour, public IBot, public IBotReaction, public IPause {
public:
    // Declared with the bot; nothing reads them.
    static constexpr float spawnUnitOfset = 200.0f;
    static constexpr int maxSlowing = 40;
    static constexpr int minSlowing = 70;
    static constexpr double firstMoveDelay = 8.0;

    // The chances of one choice, in percent; the rest up to 100 spawns a unit.
    struct Chances {
        int tower = 0;
        int merge = 0;
    };

    void InitializeBot(TowerFactory* towerFactory, UnitFactory* unitFactory, CastleFactory* castleFactory,
                       Castle* playerCastle, BattleController* battleController,
                       const TowerPlaces& botTowerPlaces, platform::Text* botName) override;
    void BotReaction() override;
    void Pause() override;
    void UnPause() override;
    void OnDestroy() override;

    // Percentage chance of answering an event, from the number of battles already in the recent list.
    static float Complexity(size_t recentBattles);
    static Chances ChoiceTable(int occupiedPlaces, bool ahead);
    // The most frequent tower kind as (asset id, count); the kind seen first wins a tie; (0, 0) when empty.
    static std::pair<int, int> GetMostTower(const std::vector<platform::Ref<NewTower>>& towers);

    // One decision against the state of this moment.
    void ChoiceBotReaction();
    void SpawnTower();
    void PoolingTower();
    void SpawnUnit();
    void TowerLvlUp(NewTower& first, NewTower& second);
    void DisableBot();

    std::string Name;
    float botComplexity = 0.0f;
    bool pause = false;
    std::unique_ptr<PlayerBaseData> botBaseData;
    TowerPlaces botTowerPlaces;
    std::vector<platform::Ref<NewTower>> towerAttacks;
    std::vector<platform::Ref<platform::Transform>> freeBotTowerPlaces;
    platform::Ref<Castle> botCastle;
    platform::Ref<Castle> playerCastle;
    platform::Ref<ManaController> botManaController;
    // Raised after the bot merges two towers, so that a battle report can count them.
    platform::EventHandler onTowersMerger;

    // A place is taken while a tower stands on it.
    static bool HasTower(const platform::Transform& place);
    int OccupiedPlaces() const;
    bool IsAhead() const;

private:
    platform::Routine MoveRoutine();
    platform::Routine DelayedReaction();
    PlayerAccount* Account() const;
    // A free place drawn from a shuffled list of them; null when every place is taken.
    platform::Transform* DrawFreePlace();
    std::shared_ptr<PlayerTowerData> ChooseTowerEntry();
    std::shared_ptr<PlayerTowerData> FirstEntryOf(int assetID) const;
    // Builds a level-1 tower of the entry with these stats and pays for it, mana and cooldown permitting.
    void BuildTower(platform::Transform& place, PlayerTowerData& entry, int damage, float attackSpeed);
    void AddTower(const platform::Ref<platform::GameObject>& made);
    void DropDeadTowers();
    int32_t MP() const;
    void CreateBotCastle(CastleFactory& factory);
    void Track(platform::RoutineHandle handle);

    TowerFactory* towerFactory = nullptr;
    UnitFactory* unitFactory = nullptr;
    CastleFactory* castleFactory = nullptr;
    platform::Ref<BattleController> battleController;
    // The move routine and the pending reactions, stopped one by one when the bot pauses.
    std::vector<platform::RoutineHandle> routines;
    bool subscribed = false;
    bool listed = false;
};

}  // namespace varnhold
