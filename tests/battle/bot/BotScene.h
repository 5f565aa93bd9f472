#pragma once
// A battle scene for the bot: units of both bases, the player's castle, the bot's six places and a bot
// ready to be initialised with the scene's factories.
#include <memory>
#include <vector>

#include "battle/CastleFactory.h"
#include "battle/TowerPlaces.h"
#include "battle/bot/Bot.h"
#include "battle/entities/TowerFactory.h"
#include "battle/entities/UnitSpawnScene.h"

namespace varnhold::testing {

class BotScene : public UnitSpawnScene {
public:
    // Tower kinds of the catalogue: "Bolt" (id 0, cost 10, cooldown 5 s, damage 20, speed 1) and "Frost"
    // (id 1, cost 15, cooldown 8 s, damage 12, speed 2), both Range towers with nine level models.
    BotScene();

    std::unique_ptr<CastleFactory> castles;
    Castle* playerCastle = nullptr;
    TowerPlaces places;
    platform::Text* botName = nullptr;
    Bot* bot = nullptr;
    std::unique_ptr<TowerFactory> towers;

    // A tower factory over the scene's catalogue; the bot's places are the enemy side's.
    TowerFactory& MakeTowerFactory();
    // The bot's base towers: one entry per kind id given, at level 1.
    void SetBotTowers(const std::vector<int>& kinds);
    // A bot tower built straight through the factory and handed to the bot, as if it had placed it.
    NewTower& GiveTower(size_t place, int kind, int level);

    // InitializeBot with the scene's factories; without towers unless MakeTowerFactory came first.
    void Initialize();
    void Run(double seconds);
    // Builds a tower that is not the bot's on each of the first `count` places, so they count as taken.
    void Occupy(int count);
    ManaController& BotPool() const { return *bot->botManaController; }
    size_t EnemyUnitCount() const;

private:
    void AddTowerKinds();
};

}  // namespace varnhold::testing
