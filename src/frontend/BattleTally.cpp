/*
 * Turns the battle's creation and merge events into running totals for the two sides. Nothing
 * raised before the constructor runs is counted, and a factory not yet in place is skipped for
 * good, so the battle must be set up first.
 */
#include "frontend/BattleTally.h"

#include "battle/bot/Bot.h"
#include "battle/entities/PoolingTowers.h"
#include "battle/entities/TowerFactory.h"
#include "battle/entities/UnitFactory.h"
#include "battle/setup/GameBootstrap.h"

namespace varnhold {

namespace {
// Subscribes a counter increment; the counts object is both the owner and the tag.
void Count(platform::EventHandler& event, const std::shared_ptr<void>& owner, int& counter, const void* tag) {
    // The lambda's copy of the owner keeps the counter's memory alive; the reference alone would
    // dangle once the tally is destroyed.
    event.Subscribe(owner.get(), tag, [owner, &counter] { ++counter; });
}
}  // namespace

BattleTally::BattleTally(GameBootstrap& battle) {
    Counts& own = counts->self;
    Counts& bot = counts->enemy;
    if (TowerFactory* towers = battle.towerFactory()) {
        Count(towers->selfTowerSpawned, counts, own.towersMade, &own.towersMade);
        Count(towers->botTowerSpawned, counts, bot.towersMade, &bot.towersMade);
    }
    if (UnitFactory* units = battle.unitFactory()) {
        Count(units->ownUnitCreated, counts, own.units, &own.units);
        Count(units->botUnitCreated, counts, bot.units, &bot.units);
    }
    if (auto* dragging = dynamic_cast<PoolingTowers*>(battle.poolingTowers.Get()))
        Count(dragging->onTowersMerger, counts, own.merges, &own.merges);
    if (auto* opponent = dynamic_cast<Bot*>(battle.bot()))
        Count(opponent->onTowersMerger, counts, bot.merges, &bot.merges);
}

}  // namespace varnhold
