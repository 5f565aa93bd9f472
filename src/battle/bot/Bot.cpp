/*
 * Plays the opposing side of a battle by spending its castle's mana on towers, merges and units.
 * InitializeBot must run first: it stores the factories, builds the base and castle, subscribes to
 * the battle's events and starts the timed move routine. That routine and the delayed answers to
 * SpawnEvent both end in ChoiceBotReaction, which draws one action from a table picked by occupied
 * places and castle health. The actions share the castle's mana, the botCooldown of the entries in
 * botBaseData and the towerAttacks list.
 */
#include "battle/bot/Bot.h"

#include <algorithm>
#include <cmath>

#include "account/GameConstant.h"
#include "account/PlayerAccount.h"
#include "battle/BattleController.h"
#include "battle/Castle.h"
#include "battle/CastleFactory.h"
#include "battle/ManaController.h"
#include "battle/bot/BotService.h"
#include "battle/entities/NewTower.h"
#include "battle/entities/TowerFactory.h"
#include "battle/entities/UnitFactory.h"
#include "menu/App.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/random/Random.h"
#include "platform/ui/Text.h"
#include "util/EnumerableExtension.h"

namespace varnhold {

namespace {

constexpr int kPercent = 100;
// Out of 100 draws, those from here on pick a random tower kind instead of the most frequent one.
constexpr int kRandomKindFrom = 80;
// Bounds, in seconds, of the random pause between two timed moves.
constexpr float kMinMoveWait = 3.0f;
constexpr float kMaxMoveWait = 7.0f;
constexpr float kMaxReactionDelay = 2.5f;

// HP / maxHP in integer division; a castle without maximum counts as 0.
int HealthQuotient(const Castle* castle) {
    if (castle == nullptr || castle->maxHP() == 0) return 0;
    return castle->HP() / castle->maxHP();
}

}  // namespace

// Falls with the length of the recent list, in steps of two battles because of the integer
// division: 0 battles give k = 5, a share of 15 and a result of 55; 4 battles give k = 3 and 49;
// from 9 battles on the result is 40. Testing for more than 9 first keeps k from going negative.
float Bot::Complexity(size_t recentBattles) {
    const int k = recentBattles > 9 ? 0 : (10 - static_cast<int>(recentBattles)) / 2;
    const float share = static_cast<float>(k) / 10.0f * 30.0f;
    return 40.0f + std::nearbyint(share);
}

// The two chances are laid end to end over the draw. With 3 to 5 places taken and the bot ahead,
// draws 0 to 29 build a tower, 30 to 89 merge and 90 to 99 spawn a unit. Once more than five
// places are taken the tower chance is 0.
Bot::Chances Bot::ChoiceTable(int occupiedPlaces, bool ahead) {
    if (occupiedPlaces <= 0) return ahead ? Chances{90, 0} : Chances{30, 0};
    if (occupiedPlaces <= 2) return ahead ? Chances{70, 20} : Chances{20, 10};
    if (occupiedPlaces <= 5) return ahead ? Chances{30, 60} : Chances{10, 20};
    return ahead ? Chances{0, 50} : Chances{0, 30};
}

std::pair<int, int> Bot::GetMostTower(const std::vector<platform::Ref<NewTower>>& towers) {
    // A vector keeps the kinds in the order they were first seen, and the strict comparison below
    // then lets the earlier one win: kinds 7, 4, 4, 7 give (7, 2). A container sorted by kind
    // would change that result.
    std::vector<std::pair<int, int>> counts;
    for (const auto& tower : towers) {
        if (!tower) continue;
        const int kind = tower->assetID();
        auto found =
            std::find_if(counts.begin(), counts.end(), [kind](const auto& c) { return c.first == kind; });
        if (found == counts.end())
            counts.emplace_back(kind, 1);
        else
            ++found->second;
    }
    std::pair<int, int> most{0, 0};
    for (const auto& entry : counts)
        if (entry.second > most.second) most = entry;
    return most;
}

PlayerAccount* Bot::Account() const {
    App* app = App::Instance(GetEngine());
    return app != nullptr && app->HasAccount() ? &app->PlayerAccount() : nullptr;
}

void Bot::InitializeBot(TowerFactory* towers, UnitFactory* units, CastleFactory* castles, Castle* player,
                        BattleController* controller, const TowerPlaces& places, platform::Text* botName) {
    PlayerAccount* account = Account();
    if (account == nullptr)
        GetEngine().Log().Error("Bot: no account; the bot plays at the lowest complexity");
    // The list's size is read before AddStartBattleResult is called below, so the complexity rests
    // on the list as it stood before this battle. A missing account counts as 10 battles, which
    // yields 40.
    botComplexity = Complexity(account != nullptr ? account->battleResults.size() : 10);
    battleController = controller;
    botTowerPlaces = places;
    if (controller != nullptr) {
        controller->AddPausedObject(this);
        // Kept apart from subscribed because the two end at different times: the subscriptions go
        // when the battle ends, the place in the pause list when the bot is destroyed.
        listed = true;
        controller->SpawnEvent.Subscribe<&Bot::BotReaction>(this);
        controller->OnBatleEndet.Subscribe<&Bot::DisableBot>(this);
        subscribed = true;
    }
    towerFactory = towers;
    unitFactory = units;
    castleFactory = castles;
    Name = GameConstant::GetBotName(GetEngine().random());
    if (botName != nullptr) botName->text = Name;
    if (account != nullptr) account->AddStartBattleResult(Name);
    App* app = App::Instance(GetEngine());
    const PlayerBaseData* playerBase = account != nullptr ? account->GetCurrentBase() : nullptr;
    if (app != nullptr && playerBase != nullptr) {
        BotService service(GetEngine().random(), app->TowerAssets(), app->BaseAssets());
        botBaseData = service.FillBotBase(*playerBase);
    }
    playerCastle = player;
    if (!botBaseData || castles == nullptr)
        GetEngine().Log().Error("Bot: no base or no castle factory; the bot has no castle");
    else
        CreateBotCastle(*castles);
    // The routine starts even when the base or castle could not be made. SpawnTower and SpawnUnit
    // then return at once for lack of botBaseData.
    Track(StartCoroutine(MoveRoutine()));
}

// Drops the handles of routines that have ended before adding the new one, so the list does not
// grow over a long battle. Pause can stop only what is listed here, so a newly added routine has
// to be passed through this method too.
void Bot::Track(platform::RoutineHandle handle) {
    platform::RoutineScheduler& scheduler = GetEngine().Routines();
    std::erase_if(routines, [&scheduler](platform::RoutineHandle h) { return !scheduler.IsRunning(h); });
    if (handle) routines.push_back(handle);
}

void Bot::CreateBotCastle(CastleFactory& factory) {
    platform::Ref<platform::GameObject> made =
        factory.CreateBot(botBaseData->castleData, botBaseData->baseLvl);
    botCastle = made ? made->GetComponent<Castle>() : nullptr;
    botManaController = made ? made->GetComponent<ManaController>() : nullptr;
    if (botManaController) botManaController->InitializeBot(this, this);
}

// The first move comes after firstMoveDelay, the later ones 3 to 7 seconds apart. The stage is
// checked after each wait and before the decision, so a battle that ended meanwhile gets no
// further move and the routine finishes for good.
platform::Routine Bot::MoveRoutine() {
    co_await platform::WaitForSeconds(firstMoveDelay);
    for (;;) {
        if (!battleController || battleController->gameStage != GameStage::Game) co_return;
        ChoiceBotReaction();
        co_await platform::WaitForSeconds(GetEngine().random().Range(kMinMoveWait, kMaxMoveWait));
    }
}

// Complexity is compared with a fresh draw for each event: at 55 a draw of 55 is still answered
// and 56 is not. While the bot is paused, events are dropped and not saved up.
void Bot::BotReaction() {
    if (pause) return;
    const int r = GetEngine().random().Range(0, kPercent);
    if (botComplexity < static_cast<float>(r)) return;
    Track(StartCoroutine(DelayedReaction()));
}

platform::Routine Bot::DelayedReaction() {
    // The wait comes before the choice, so the places, mana and castle health are those at the end
    // of the delay, not those at the time of the event.
    co_await platform::WaitForSeconds(GetEngine().random().Range(0.0f, kMaxReactionDelay));
    ChoiceBotReaction();
}

bool Bot::HasTower(const platform::Transform& place) { return NewTower::StandingOn(&place) != nullptr; }

// Place references that are empty are not counted, so the result can stay below six even when no
// place is free.
int Bot::OccupiedPlaces() const {
    return static_cast<int>(std::count_if(botTowerPlaces.begin(), botTowerPlaces.end(),
                                          [](const auto& place) { return place && HasTower(*place); }));
}

// Because the quotients are whole numbers, this holds when the player's castle is damaged (499 /
// 500 gives 0) and the bot's is at full health (500 / 500 gives 1). Two damaged castles compare
// equal, which counts as not ahead.
bool Bot::IsAhead() const { return HealthQuotient(playerCastle.Get()) < HealthQuotient(botCastle.Get()); }

// Without a mana controller this is 0, so anything with a positive cost is refused.
int32_t Bot::MP() const { return botManaController ? botManaController->MP : 0; }

void Bot::ChoiceBotReaction() {
    DropDeadTowers();
    const Chances chances = ChoiceTable(OccupiedPlaces(), IsAhead());
    const int r = GetEngine().random().Range(0, kPercent);
    if (r < chances.tower)
        SpawnTower();
    else if (r < chances.tower + chances.merge)
        PoolingTower();
    else
        SpawnUnit();
}

// A destroyed object can still be reachable until its queued destruction is carried out, so an
// empty reference alone does not show that a tower is gone.
void Bot::DropDeadTowers() {
    std::erase_if(towerAttacks, [](const platform::Ref<NewTower>& tower) {
        return !tower || tower->gameObject().IsDestroyQueued();
    });
}

// Reads botBaseData without a test, so callers must have made sure that it exists. Null when the
// base holds no tower of this kind.
std::shared_ptr<PlayerTowerData> Bot::FirstEntryOf(int assetID) const {
    for (const auto& entry : botBaseData->TowersOnBase)
        if (entry && entry->assetID == assetID) return entry;
    return nullptr;
}

// With no tower standing the kind is random. Otherwise draws below 80 repeat the most frequent
// kind, which gives PoolingTower pairs to merge, and the rest are random again. A random entry can
// be null, since a base may have an empty tower place; SpawnTower tests for that.
std::shared_ptr<PlayerTowerData> Bot::ChooseTowerEntry() {
    platform::Random& random = GetEngine().random();
    const auto& entries = botBaseData->TowersOnBase;
    const auto randomEntry = [&]() { return entries[BotService::DrawIndex(random, entries.size())]; };
    if (towerAttacks.empty()) return randomEntry();
    if (random.Range(0, kPercent) >= kRandomKindFrom) return randomEntry();
    std::shared_ptr<PlayerTowerData> most = FirstEntryOf(GetMostTower(towerAttacks).first);
    return most ? most : entries[0];
}

platform::Transform* Bot::DrawFreePlace() {
    std::vector<platform::Transform*> free;
    for (const auto& place : botTowerPlaces)
        if (place && !HasTower(*place)) free.push_back(place.Get());
    if (free.empty()) return nullptr;
    platform::Random& random = GetEngine().random();
    // The shuffle and the index below both take draws from the same generator, so removing either
    // one changes the outcome of a scripted sequence.
    EnumerableExtension::FisherYatesShuffle(free, random);
    return free[BotService::DrawIndex(random, free.size())];
}

void Bot::SpawnTower() {
    if (!botBaseData) return;
    std::shared_ptr<PlayerTowerData> entry = ChooseTowerEntry();
    // An entry that is still cooling down uses up the turn; no other kind is tried in its place.
    if (!entry || entry->botCooldown > GetEngine().Now()) return;
    platform::Transform* place = DrawFreePlace();
    if (place == nullptr) return;
    // Builds with the entry's own damage and attack speed, whereas PoolingTower takes these two
    // from TowerData.
    BuildTower(*place, *entry, entry->damage, entry->attackSpeed);
}

// Tests the mana but not the cooldown: both callers check botCooldown and draw a free place
// beforehand. The mana test stands before the factory call so that a tower the bot cannot pay for
// is never made.
void Bot::BuildTower(platform::Transform& place, PlayerTowerData& entry, int damage, float attackSpeed) {
    const int cost = entry.TowerData().Manacost();
    if (MP() < cost || towerFactory == nullptr) return;
    AddTower(towerFactory->CreateBot(&place, entry.assetID, 1, damage, attackSpeed));
    botManaController->SubtractMana(cost);
    entry.botCooldown = GetEngine().Now().AddSeconds(entry.TowerData().Cooldown());
}

void Bot::AddTower(const platform::Ref<platform::GameObject>& made) {
    NewTower* tower = made ? made->GetComponent<NewTower>() : nullptr;
    if (tower != nullptr) towerAttacks.push_back(tower);
}

void Bot::PoolingTower() {
    // The loop below uses each tower without testing its reference, so dead ones must be gone
    // first, also when this method is called directly.
    DropDeadTowers();
    const int kind = GetMostTower(towerAttacks).first;
    std::vector<NewTower*> second, first;
    for (const auto& tower : towerAttacks) {
        if (tower->assetID() != kind) continue;
        if (tower->towerGameLvl() == 2) second.push_back(tower.Get());
        if (tower->towerGameLvl() == 1) first.push_back(tower.Get());
    }
    // The higher pair goes first: with two towers of level 2 and three of level 1, the level 2
    // pair becomes one of level 3 and the others wait for a later turn.
    if (second.size() >= 2) return TowerLvlUp(*second[0], *second[1]);
    if (first.size() >= 2) return TowerLvlUp(*first[0], *first[1]);
    // Only towers past level 2 (or none): nothing to pair up, so the turn goes to a unit.
    if (first.empty() && second.empty()) return SpawnUnit();
    const int pairKind = !first.empty() ? first[0]->assetID() : second[0]->assetID();
    // Here there is at most one tower on each of the two levels, so a new level 1 tower of the
    // same kind is built as a possible partner for a later merge.
    platform::Transform* place = DrawFreePlace();
    if (place == nullptr) return SpawnUnit();
    std::shared_ptr<PlayerTowerData> entry = botBaseData ? FirstEntryOf(pairKind) : nullptr;
    if (!entry || entry->botCooldown > GetEngine().Now()) return;
    BuildTower(*place, *entry, entry->TowerData().Damage(), entry->TowerData().AttackSpeed());
}

// Replaces two towers by one a level higher on the first one's place, without costing mana or
// starting a cooldown. Kind and level are taken from the first, so both must match. Damage is
// added and attack speed averaged: 30 and 50 damage at speeds 1.0 and 2.0 give 80 at 1.5.
void Bot::TowerLvlUp(NewTower& first, NewTower& second) {
    if (towerFactory == nullptr) return;
    platform::Transform* place = first.transform().parent();
    if (place == nullptr) return;
    const float attackSpeed = (first.defaultAttackSpeed() + second.defaultAttackSpeed()) * 0.5f;
    platform::Ref<platform::GameObject> made = towerFactory->CreateBot(
        place, first.assetID(), first.towerGameLvl() + 1, first.damage() + second.damage(), attackSpeed);
    NewTower* gone[] = {&first, &second};
    // The pair leaves the list at once, without waiting for DropDeadTowers, so handlers of
    // onTowersMerger find the new tower listed and the old ones gone.
    std::erase_if(towerAttacks, [&gone](const platform::Ref<NewTower>& tower) {
        return tower.Get() == gone[0] || tower.Get() == gone[1];
    });
    GetEngine().Destroy(&first.gameObject());
    GetEngine().Destroy(&second.gameObject());
    AddTower(made);
    onTowersMerger.Raise();
}

void Bot::SpawnUnit() {
    if (!botBaseData) return;
    const platform::DateTime now = GetEngine().Now();
    std::vector<std::shared_ptr<PlayerMobData>> ready;
    for (const auto& unit : botBaseData->chouenMobData)
        if (unit && unit->botCooldown <= now && unit->Efficiency() >= 0.0f) ready.push_back(unit);
    // With no unit ready the turn goes to a tower, provided one already stands. SpawnTower never
    // calls back into this method, so the fallbacks cannot loop.
    if (ready.empty()) {
        if (OccupiedPlaces() > 0) SpawnTower();
        return;
    }
    const auto& unit = ready[BotService::DrawIndex(GetEngine().random(), ready.size())];
    const int cost = unit->UnitData().ManaCost();
    if (MP() < cost || unitFactory == nullptr) return;
    unitFactory->CreateBot(unit);
    botManaController->SubtractMana(cost);
    unit->botCooldown = now.AddSeconds(unit->UnitData().Cooldown());
}

// Runs at the end of the battle and again from OnDestroy; the flag turns the second call into a
// no-op. A move routine still waiting is not stopped here but ends at its next stage check.
void Bot::DisableBot() {
    if (!subscribed || !battleController) return;
    battleController->SpawnEvent.Unsubscribe<&Bot::BotReaction>(this);
    battleController->OnBatleEndet.Unsubscribe<&Bot::DisableBot>(this);
    subscribed = false;
}

void Bot::Pause() {
    // Reactions still waiting out their delay are cancelled for good, not postponed until the
    // pause ends.
    for (platform::RoutineHandle handle : routines) StopCoroutine(handle);
    routines.clear();
    pause = true;
}

void Bot::UnPause() { pause = false; }

void Bot::OnDestroy() {
    DisableBot();
    // The controller must not keep the address of a destroyed bot in its pause list.
    if (listed && battleController) battleController->RemovePausedObject(this);
    listed = false;
}

}  // namespace varnhold
