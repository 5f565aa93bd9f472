/*
 * Sets up a battle for bot tests: two tower kinds, the player's castle, the bot's tower places and
 * a bot that stays uninitialised. A test then calls MakeTowerFactory, adjusts the bot's towers,
 * and calls Initialize, which hands the collected objects to the bot. Run moves the battle on
 * frame by frame. The factories are owned by the scene and the bot receives plain pointers, so
 * they must not be replaced afterwards.
 */
#include "BotScene.h"

#include <algorithm>

#include "account/catalogue/TowerData.h"
#include "battle/Castle.h"
#include "battle/entities/NewTower.h"
#include "battle/entities/TowerTemplates.h"
#include "platform/ui/Text.h"

namespace varnhold::testing {

namespace {

std::shared_ptr<TowerData> MakeKind(int id, const std::string& name, int cost, int cooldown, int damage,
                                    float speed, const std::shared_ptr<const ShellModel>& shell) {
    auto kind = std::make_shared<TowerData>();
    TowerMainSettings& main = kind->towerMainSettings;
    main.id = id;
    main.towerName = name;
    main.typeAttack = TypeAttack::Range;
    main.damage = damage;
    main.attackSpeed = speed;
    main.rangeAttack = 4.0f;
    main.manaCost = cost;
    main.cooldown = cooldown;
    // Fills nine entries, so level 1 sits at index 0 and level 9 at index 8. The levels differ in
    // name only, such as "Bolt 3".
    for (int lvl = 1; lvl <= 9; ++lvl) {
        auto model = std::make_shared<TowerLevelModel>();
        model->name = name + " " + std::to_string(lvl);
        model->body = {{ModelShape::Box, platform::Color::white(), {0.6f, 0.6f, 1.0f}, {}}};
        model->shellPoint = {0, 0, -1.0f};
        model->shell = shell;
        kind->levelTemplates.towerLevelTemplates.push_back(model);
    }
    return kind;
}

}  // namespace

BotScene::BotScene() {
    AddTowerKinds();
    MakeUnitFactory();
    castles = MakeFactory();
    PlayerBaseData& base = *Account().GetCurrentBase();
    base.chouenMobData = {Unit("Militia"), Unit("Archer")};
    platform::Ref<platform::GameObject> own = castles->CreateSelf(CastleAt(*humans, kOwnBaseLvl));
    // Stays null if the factory made no castle.
    playerCastle = own ? own->GetComponent<Castle>() : nullptr;
    for (size_t i = 0; i < places.size(); ++i) {
        platform::Transform& place = engine.CreateGameObject("Bot Place " + std::to_string(i)).transform();
        // Places stand one unit apart from x = -2.5, so place 3 is at 0.5.
        place.SetPosition({static_cast<float>(i) - 2.5f, 0, -6});
        places[i] = &place;
    }
    botName = &engine.CreateGameObject("EnemyName").AddComponent<platform::Text>();
    bot = &engine.CreateGameObject("Bot").AddComponent<Bot>();
}

void BotScene::AddTowerKinds() {
    const std::shared_ptr<const ShellModel> arrow =
        catalogue->shells.empty() ? nullptr : catalogue->shells[0];
    // Each id equals its position in the list, because the helpers below use the kind number as an
    // index.
    catalogue->TowerAssets.towerDataList = {MakeKind(0, "Bolt", 10, 5, 20, 1.0f, arrow),
                                            MakeKind(1, "Frost", 15, 8, 12, 2.0f, arrow)};
    // Comes after the list is filled, since it reads the kinds from the catalogue.
    TowerTemplates::Register(engine, *catalogue);
}

TowerFactory& BotScene::MakeTowerFactory() {
    TowerFactory::Collaborators c;
    c.enemySpawnTowerPositions = places;
    c.battleController = controller;
    // A second call destroys the earlier factory, so call this before Initialize, GiveTower and
    // Occupy, which use towers.
    towers = std::make_unique<TowerFactory>(engine, c, catalogue->TowerAssets.towerDataList);
    return *towers;
}

// Replaces the whole set: places beyond kinds stay empty, and kinds beyond the last place are
// ignored.
void BotScene::SetBotTowers(const std::vector<int>& kinds) {
    PlayerBaseData::Towers entries{};
    for (size_t i = 0; i < kinds.size() && i < entries.size(); ++i)
        entries[i] = std::make_shared<PlayerTowerData>(
            catalogue->TowerAssets.towerDataList[static_cast<size_t>(kinds[i])], 1, 0, static_cast<int>(i));
    bot->botBaseData->TowersOnBase = entries;
}

NewTower& BotScene::GiveTower(size_t place, int kind, int level) {
    const TowerData& data = *catalogue->TowerAssets.towerDataList[static_cast<size_t>(kind)];
    platform::Ref<platform::GameObject> made =
        towers->CreateBot(places[place].Get(), kind, level, data.Damage() * level, data.AttackSpeed());
    NewTower* tower = made->GetComponent<NewTower>();
    // Enters the tower in the bot's own list, which Occupy does not do.
    bot->towerAttacks.push_back(tower);
    return *tower;
}

void BotScene::Initialize() {
    bot->InitializeBot(towers.get(), factory.get(), castles.get(), playerCastle, controller, places, botName);
}

void BotScene::Run(double seconds) {
    constexpr double frame = 1.0 / 60.0;
    // The small tolerance keeps rounding in the sum from adding a frame: one second gives 60
    // steps. A part of a frame counts as a whole one.
    for (double t = 0; t < seconds - 1e-9; t += frame) engine.Step(frame);
}

void BotScene::Occupy(int count) {
    // The count must not exceed the number of places, as the index is not checked.
    for (int i = 0; i < count; ++i) towers->CreateBot(places[static_cast<size_t>(i)].Get(), 0, 3, 1, 1.0f);
}

size_t BotScene::EnemyUnitCount() const {
    // Entries can be empty once their unit is destroyed, so the list's size would count too many.
    return static_cast<size_t>(std::count_if(controller->Units(BattleSide::Enemy).begin(),
                                             controller->Units(BattleSide::Enemy).end(),
                                             [](const auto& unit) { return static_cast<bool>(unit); }));
}

}  // namespace varnhold::testing
