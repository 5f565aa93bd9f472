/*
 * Builds the small battle in which the unit factory is tested: a room client chosen by the
 * options, a base with its skill, a fixed set of mobs, the two storages and the icon of the
 * opponent's skill. The constructor prepares all of this and registers the templates; the factory
 * itself is made later by MakeUnitFactory, so a test can first move a storage or supply its own
 * announcer. The remaining helpers find mobs by name and room objects by view id.
 */
#include "UnitSpawnScene.h"

#include "account/owned/PlayerBaseData.h"
#include "battle/entities/ShellTemplates.h"
#include "battle/entities/UnitTemplates.h"
#include "platform/render/Camera.h"
#include "platform/room/LoopbackRoomClient.h"

namespace varnhold::testing {

namespace {

std::shared_ptr<ShellModel> MakeArrow() {
    auto arrow = std::make_shared<ShellModel>();
    arrow->name = "Arrow";
    arrow->speed = 2.0f;
    arrow->bullet = {ModelShape::Box, platform::Color::white(), {0.05f, 0.05f, 0.4f}, {}};
    arrow->particle = {ModelShape::Sphere, platform::Color::yellow(), {0.2f, 0.2f, 0.2f}, {}};
    return arrow;
}

// The shell may be null, which makes a unit that swings instead of shooting.
std::shared_ptr<UnitModel> MakeModel(const std::string& name, std::shared_ptr<const ShellModel> shell) {
    auto model = std::make_shared<UnitModel>();
    model->name = name;
    model->parts = {{ModelShape::Capsule, platform::Color::blue(), {0.5f, 0.9f, 0.5f}, {0, 0.45f, 0}},
                    {ModelShape::Sphere, platform::Color::white(), {0.3f, 0.3f, 0.3f}, {0, 1.05f, 0}}};
    model->agent = {0.3f, 1.2f, 2.8f, 8.0f, 360.0f};
    model->obstacle = {0.3f, 1.2f};
    model->hpBar = {{0, 1.4f, 0}, {0.8f, 0.1f}, platform::Color::green(), platform::Color::red()};
    model->enemyColor = platform::Color::red();
    model->spawnShellPosition = {0.3f, 0.8f, 0.3f};
    // Has to stay ahead of the move below, which empties shell and would leave every unit with the
    // Swing animation.
    model->animation = {shell ? "Shoot" : "Swing", 0.25f};
    model->shell = std::move(shell);
    return model;
}

// Holds just the values in which the test mobs differ; MakeMob gives all of them the same speed
// and attack speed. AddUnits fills it by position, so the order of the fields matters.
struct MobStats {
    int id;
    std::string name;
    TypeAttack type;
    int hp;
    int damage;
    int manaCost;
    float cooldown;
    int defence;
};

std::shared_ptr<MobData> MakeMob(const MobStats& stats, std::shared_ptr<const ShellModel> shell) {
    auto mob = std::make_shared<MobData>();
    UnitMainSettings& main = mob->unitMainSettings;
    main.id = stats.id;
    main.name = stats.name;
    main.typeAttack = stats.type;
    main.HP = stats.hp;
    main.speed = 1.4f;
    main.attackRange = stats.type == TypeAttack::Range ? 3.0f : 0.7f;
    main.damage = stats.damage;
    main.manaCost = stats.manaCost;
    main.cooldown = stats.cooldown;
    main.attackSpeed = 1.0f;
    main.defence = stats.defence;
    // The model bears the mob's name, so a test can use one name for Mob, Unit and PeerUnitObject.
    main.unitTemplate = MakeModel(stats.name, std::move(shell));
    mob->unitShopSettings.icon = "Mob/Icon/" + stats.name;
    mob->unitShopSettings.background = "Background/Normal";
    return mob;
}

}  // namespace

// A server takes precedence and gives a loopback client; otherwise a nonzero localActor gives the
// stub; with neither, the engine keeps the client it has. The member room is set only in the stub
// case.
UnitSpawnScene::UnitSpawnScene(Options chosen) : options(chosen) {
    if (options.server != nullptr) {
        engine.SetRoomClient(std::make_unique<platform::LoopbackRoomClient>(*options.server, &engine.Log()));
    } else if (options.localActor != 0) {
        auto made = std::make_unique<SpawnRoomStub>(&engine.Log(), options.localActor);
        // Taken before the move, after which the engine owns the stub and this pointer merely
        // refers to it.
        room = made.get();
        engine.SetRoomClient(std::move(made));
    }
    app->_battleType = options.battleType;
    PlayerBaseData& base = *Account().GetCurrentBase();
    // The factory reads the skill when it is made, so these values must be in place before
    // MakeUnitFactory.
    base.skillBuyed = options.skillBuyed;
    base.skillLvl = options.skillLvl;
    AddUnits();
    selfStorage = &engine.CreateGameObject("SelfMobsStorage").transform();
    selfStorage->SetPosition({0, 0, 0});
    enemyStorage = &engine.CreateGameObject("EnemyMobsStorage").transform();
    enemySkillImage = &engine.CreateGameObject("EnemySkill").AddComponent<platform::Image>();
    // Starts switched off, so that finding it enabled proves the factory did it.
    enemySkillImage->SetEnabled(false);
}

// Ids count within a base: Militia and Grunt both have 0. The arrow in the catalogue and the one
// in the Archer's model are the same object.
void UnitSpawnScene::AddUnits() {
    auto arrow = MakeArrow();
    catalogue->shells.push_back(arrow);
    humans->mobAssets = {MakeMob({0, "Militia", TypeAttack::Melee, 140, 40, 2, 3.0f, 0}, nullptr),
                         MakeMob({1, "Archer", TypeAttack::Range, 80, 12, 3, 4.0f, 0}, arrow),
                         MakeMob({2, "Knight", TypeAttack::Melee, 300, 30, 500, 5.0f, 15}, nullptr)};
    orcs->mobAssets = {MakeMob({0, "Grunt", TypeAttack::Melee, 150, 20, 2, 3.0f, 5}, nullptr)};
    // Registration reads the catalogue, so both calls come after it has been filled.
    ShellTemplates::Register(engine, *catalogue);
    UnitTemplates::Register(engine, *catalogue);
}

// Searches the humans first, then the orcs, and gives null for an unknown name.
std::shared_ptr<const MobData> UnitSpawnScene::Mob(const std::string& name) const {
    for (const auto& base : {humans, orcs})
        for (const auto& mob : base->mobAssets)
            if (mob->Name() == name) return mob;
    return nullptr;
}

// The name must be one from AddUnits, as the result of Mob is passed on unchecked.
std::shared_ptr<PlayerMobData> UnitSpawnScene::Unit(const std::string& name, int level) const {
    return std::make_shared<PlayerMobData>(Mob(name), level, 0);
}

// Hands over the humans' mobs only, which is why the factory does not know the Grunt. Without an
// announcer the scene's own sender records the messages. A further call replaces the factory and
// ends the life of the one returned before.
UnitFactory& UnitSpawnScene::MakeUnitFactory(ISendMessageSpawnUnit* announcer) {
    UnitFactory::Collaborators c;
    c.selfCastelParent = selfParent;
    c.enemyCastelParent = enemyParent;
    c.selfMobsStorage = selfStorage;
    c.enemyMobsStorage = enemyStorage;
    c.mobsAssets = humans->mobAssets;
    c.senderMessageEnemy = announcer != nullptr ? announcer : &sender;
    c.battleController = controller;
    c.onEnemyConnect = &onEnemyConnect;
    c.enemySkillImage = enemySkillImage;
    factory = std::make_unique<UnitFactory>(engine, c);
    return *factory;
}

// Works only with the stub room, that is with a localActor and no server. The creating actor is
// derived from the view id, so the id decides whose unit it is.
platform::GameObject* UnitSpawnScene::PeerUnitObject(const std::string& templateName, int32_t viewId) {
    platform::RoomView* made = room->InstantiateFromPeer(UnitFactory::TemplatePath(templateName), viewId,
                                                         viewId / platform::RoomView::kIdsPerActor);
    return made != nullptr ? engine.ObjectFromHandle(made->ObjectHandle()) : nullptr;
}

// Asks whichever room client the engine has, so it serves the stub and the loopback client alike;
// an unknown view gives null.
platform::GameObject* UnitSpawnScene::ObjectOfView(int32_t viewId) {
    platform::RoomView* found = engine.Room().FindView(viewId);
    return found != nullptr ? engine.ObjectFromHandle(found->ObjectHandle()) : nullptr;
}

// Not called by the constructor: a test that needs a camera adds it itself.
platform::GameObject& UnitSpawnScene::MakeMainCamera(platform::Vector3 position) {
    platform::GameObject& object = engine.CreateGameObject("Main Camera");
    object.tag = "MainCamera";
    object.transform().SetPosition(position);
    object.AddComponent<platform::Camera>();
    return object;
}

}  // namespace varnhold::testing
