/*
 * Builds a 30 by 30 walkable battle field and assembles units on it piece by piece, without a unit
 * factory. Both constructors lay out the navmesh, the animator controllers, the shell template and
 * the two castle targets. Own and Bot then turn a set of stats into catalogue data, a bare unit
 * object and an initialised NewUnit, and list that object with the battle controller. Dummies skip
 * the unit parts and offer only a target with hit points. Tests move time with Run or
 * NextFixedStep and read the animator, the bar and shellTimes in between.
 */
#include "UnitTestField.h"

#include "account/BattleType.h"
#include "battle/entities/MobHpBar.h"
#include "battle/entities/Shell.h"
#include "battle/entities/UnitTemplateData.h"
#include "platform/anim/AnimatorBehaviour.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/render/MeshRenderer.h"
#include "platform/room/NetworkView.h"

namespace varnhold::testing {

namespace {

using platform::AnimatorParameterType;

// With `releases` false the controller carries parameters only and has no event rule, so it never
// asks for a shell. `onlyRangedSwing` has an effect only when `releases` is true.
std::shared_ptr<platform::AnimatorController> UnitAnimation(const std::string& name, bool releases,
                                                            bool onlyRangedSwing) {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = name;
    for (const char* b : {"Move", "Attack", "Hit", "RangeHit", "Death"})
        controller->parameters.push_back({b, AnimatorParameterType::Bool});
    for (const char* f : {"VelocityX", "AttackSpeed", "TypeAttack"})
        controller->parameters.push_back({f, AnimatorParameterType::Float});
    if (!releases) return controller;
    platform::AnimationEventRule release;
    release.parameter = "Hit";
    release.delay = UnitTestField::kReleaseDelay;
    release.eventName = NewUnit::kSpawnShellEvent;
    // The rule then also needs TypeAttack to equal 1, so a "Hit" with any other value releases
    // nothing. Purely ranged units leave this condition out and release on "Hit" alone.
    if (onlyRangedSwing) {
        release.whenFloat = "TypeAttack";
        release.whenFloatValue = 1.0f;
    }
    controller->events.push_back(release);
    return controller;
}

}  // namespace

// The base scene is built before the members, so `engine` already exists when `world` is bound to
// its navigation world.
UnitTestField::UnitTestField() : world(platform::NavigationWorld::Of(engine)) { MakeField(); }

UnitTestField::UnitTestField(InRoom room)
    : BattleTestScene(room), world(platform::NavigationWorld::Of(engine)) {
    MakeField();
}

void UnitTestField::MakeField() {
    app->_battleType = BattleType::PvE;
    // The corners are at -15 and 15 on both axes, which leaves 5 units of field behind each castle
    // at y = -10 and y = 10.
    world.Build(platform::NavMeshGeometry::Rectangle({-15, -15}, {15, 15}));
    meleeAnimation = UnitAnimation("melee", false, false);
    rangedAnimation = UnitAnimation("ranged", true, false);
    mixedAnimation = UnitAnimation("mixed", true, true);
    shellTemplate.name = "arrow";
    // Runs for each shell built from the template, so shellTimes gets one entry per shell in
    // creation order. The lambda holds `this`, so the field must stay alive and in place while
    // shells can be built.
    shellTemplate.build = [this](platform::GameObject& object) {
        object.AddComponent<Shell>().speed = kShellSpeed;
        shellTimes.push_back(Now());
    };
    // The castles are plain dummies that are not passed to AddUnit: the controller knows them
    // through its two castle fields, not through its unit lists.
    selfCastle = &Dummy({0, -10, 0}, 1000, "selfCastle");
    enemyCastle = &Dummy({0, 10, 0}, 1000, "enemyCastle");
    controller->selfCastle = &selfCastle->gameObject();
    controller->enemyCastle = &enemyCastle->gameObject();
}

// Writes the stats twice: into a new catalogue entry and over the values of the owned copy.
// Whatever the PlayerMobData constructor works out for itself, the unit ends up with exactly the
// numbers the test gave. Attack type and range are set in the catalogue entry only.
PlayerMobData UnitTestField::Data(const UnitStats& stats) {
    auto mob = std::make_shared<MobData>();
    // The count is taken before the entry is added, so the first unit is "Unit0", the second
    // "Unit1", and no name repeats within a field.
    mob->unitMainSettings.name = "Unit" + std::to_string(mobs.size());
    mob->unitMainSettings.typeAttack = stats.type;
    mob->unitMainSettings.attackRange = stats.range;
    mob->unitMainSettings.HP = stats.hp;
    mob->unitMainSettings.damage = stats.damage;
    mob->unitMainSettings.attackSpeed = stats.attacksPerSecond;
    mob->unitMainSettings.speed = stats.speed;
    mob->unitMainSettings.defence = stats.defence;
    mobs.push_back(mob);
    PlayerMobData data(mob, 1, 0);
    data.Damage = stats.damage;
    data.AttackSpeed = stats.attacksPerSecond;
    data.Defence = stats.defence;
    data.HP = stats.hp;
    data.Speed = stats.speed;
    return data;
}

platform::GameObject& UnitTestField::UnitObject(platform::Vector3 at, const std::string& name,
                                                TypeAttack type) {
    platform::GameObject& object = engine.CreateGameObject(name);
    object.transform().SetPosition(at);
    // The id is allocated at once because Own reads it back as the key of the unit's record.
    object.AddComponent<platform::NetworkView>().AllocateAndRegister();
    object.AddComponent<platform::NavMeshAgent>();
    object.AddComponent<platform::NavMeshObstacle>();
    const auto& animation = type == TypeAttack::Range        ? rangedAnimation
                            : type == TypeAttack::RangeMelee ? mixedAnimation
                                                             : meleeAnimation;
    object.AddComponent<platform::AnimatorBehaviour>(animation, &engine.Log());
    platform::GameObject& barObject = engine.CreateGameObject("bar", &object.transform());
    // Nothing here assigns the bar's `slider`; the slider is placed as a child of the bar object
    // before MobHpBar is added to it.
    engine.CreateGameObject("slider", &barObject.transform()).AddComponent<platform::Slider>();
    auto& templateData = object.AddComponent<UnitTemplateData>();
    templateData.hpBar = &barObject.AddComponent<MobHpBar>();
    templateData.shell = &shellTemplate;
    templateData.spawnShellPosition = &engine.CreateGameObject("shellPoint", &object.transform()).transform();
    templateData.mesh.push_back(
        &engine.CreateGameObject("body", &object.transform()).AddComponent<platform::MeshRenderer>());
    templateData.enemyMaterial = {"enemy", platform::Color::red()};
    return object;
}

// Keeps the unit's record under its view id before the unit is initialised, and hands the same
// shared record to SelfInitialize, so controller and unit see one HP value. The object is listed
// on the own side last, when the unit is complete.
NewUnit& UnitTestField::Own(platform::Vector3 at, const UnitStats& stats, const std::string& name) {
    PlayerMobData data = Data(stats);
    platform::GameObject& object = UnitObject(at, name, stats.type);
    auto record = std::make_shared<UnitCash>();
    // The record gets its own copy of the data, separate from the local one passed to
    // SelfInitialize.
    record->unitData = std::make_shared<PlayerMobData>(data);
    record->HP = data.HP;
    const int32_t id = object.GetComponent<platform::NetworkView>()->ViewID();
    controller->KeepUnitCash(BattleSide::Self, id, record);
    NewUnit& unit = object.AddComponent<NewUnit>();
    unit.SelfInitialize(data, controller, record);
    controller->AddUnit(BattleSide::Self, &object);
    return unit;
}

// Unlike an own unit, a bot unit gets no record: its data goes straight to BotInitialize and its
// object is listed on the enemy side.
NewUnit& UnitTestField::Bot(platform::Vector3 at, const UnitStats& stats, const std::string& name) {
    PlayerMobData data = Data(stats);
    platform::GameObject& object = UnitObject(at, name, stats.type);
    NewUnit& unit = object.AddComponent<NewUnit>();
    unit.BotInitialize(data, controller);
    controller->AddUnit(BattleSide::Enemy, &object);
    return unit;
}

// Leaves the object unlisted, so the caller decides: EnemyDummy and SelfDummy add it to a side,
// MakeField does not.
DamageTargetStub& UnitTestField::Dummy(platform::Vector3 at, int hp, const std::string& name) {
    platform::GameObject& object = engine.CreateGameObject(name);
    object.transform().SetPosition(at);
    object.AddComponent<platform::NetworkView>().AllocateAndRegister();
    auto& stub = object.AddComponent<DamageTargetStub>();
    stub.hp = hp;
    return stub;
}

DamageTargetStub& UnitTestField::EnemyDummy(platform::Vector3 at, int hp, const std::string& name) {
    DamageTargetStub& stub = Dummy(at, hp, name);
    controller->AddUnit(BattleSide::Enemy, &stub.gameObject());
    return stub;
}

DamageTargetStub& UnitTestField::SelfDummy(platform::Vector3 at, int hp, const std::string& name) {
    DamageTargetStub& stub = Dummy(at, hp, name);
    controller->AddUnit(BattleSide::Self, &stub.gameObject());
    return stub;
}

platform::Animator& UnitTestField::Anim(const NewUnit& unit) { return *unit.animator(); }

// Both pointers are followed unchecked, so the unit must already have its bar and the bar its
// slider.
platform::Slider& UnitTestField::Bar(const NewUnit& unit) { return *unit.hpBar()->slider; }

void UnitTestField::Run(double seconds, const std::function<void()>& each) {
    // Rounds to the nearest whole frame: 0.2 s gives 12 frames, 0.01 s gives 1 (0.6 + 0.5, cut to
    // 1) and 0.005 s gives none (0.3 + 0.5, cut to 0).
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
        engine.Step(1.0 / 60.0);
        if (each) each();
    }
}

// A single frame may pass without a fixed step, so the step counter is compared instead of
// stepping one frame.
void UnitTestField::NextFixedStep() {
    const int64_t before = engine.time().fixedStepCount();
    while (engine.time().fixedStepCount() == before) engine.Step(1.0 / 60.0);
}

float UnitTestField::Distance(const platform::GameObject& a, const platform::GameObject& b) const {
    return platform::Vector3::Distance(a.transform().position(), b.transform().position());
}

}  // namespace varnhold::testing
