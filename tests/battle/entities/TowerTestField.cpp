/*
 * Sets up the battlefield the tower tests share: shell and field resources, two tower kinds with
 * their level templates, twelve places and a factory wired to a message recorder. Build runs from
 * both constructors and keeps a fixed order, because the level models point at the bolt and field,
 * and the factory is given places that are already filled. The helpers then create towers through
 * that factory, take units out of the battle and filter the remote calls sent in a room.
 */
#include "TowerTestField.h"

#include <algorithm>

#include "account/catalogue/TowerData.h"
#include "battle/entities/Shell.h"
#include "battle/entities/ShellTemplates.h"
#include "battle/entities/TowerTemplates.h"
#include "platform/physics/BoxCollider.h"

namespace varnhold::testing {

TowerTestField::TowerTestField() { Build(); }

TowerTestField::TowerTestField(InRoom room) : UnitTestField(room) { Build(); }

void TowerTestField::Build() {
    bolt = std::make_shared<ShellModel>();
    bolt->name = "Test Bolt";
    field = std::make_shared<FieldModel>();
    field->name = "Test Field";
    // The shell notes its creation time like the unit field's shells do.
    engine.Resources().Register(ShellTemplates::ShellPath(bolt->name),
                                {bolt->name, [this](platform::GameObject& object) {
                                     object.AddComponent<Shell>().speed = kShellSpeed;
                                     shellTimes.push_back(Now());
                                 }});
    ShellTemplates::RegisterField(engine, *field);
    // The order fixes the ids: the first kind gets 0, matching kRangeTower, and the second gets 1,
    // matching kFieldTower.
    AddTowerKind("Ballista", TypeAttack::Range, false);
    AddTowerKind("Venom", TypeAttack::Field, true);
    for (size_t i = 0; i < kTowerPlaceCount; ++i) {
        // Places are 2 apart: index 0 gives -5, index 3 gives 1 and index 5 gives 5.
        const float x = -5.0f + 2.0f * static_cast<float>(i);
        for (auto [places, y, side] :
             {std::tuple{&selfPlaces, -kPlaceY, "self"}, {&enemyPlaces, kPlaceY, "enemy"}}) {
            platform::GameObject& place =
                engine.CreateGameObject(std::string(side) + " place " + std::to_string(i));
            place.transform().SetPosition({x, y, 0.0f});
            // The factory switches off an occupied place's collider, so each place needs one.
            place.AddComponent<platform::BoxCollider>();
            (*places)[i] = &place.transform();
        }
    }
    TowerFactory::Collaborators c;
    c.selfSpawnTowerPositions = selfPlaces;
    c.enemySpawnTowerPositions = enemyPlaces;
    c.sendMessageSpawnTower = &spawnMessages;
    c.battleController = controller;
    factory = std::make_unique<TowerFactory>(engine, c);
}

void TowerTestField::AddTowerKind(const std::string& name, TypeAttack type, bool haveEffect) {
    auto tower = std::make_shared<TowerData>();
    auto& list = catalogue->TowerAssets.towerDataList;
    // Taken before the push at the end, so a kind's id equals its index in the list.
    tower->towerMainSettings.id = static_cast<int>(list.size());
    tower->towerMainSettings.towerName = name;
    tower->towerMainSettings.typeAttack = type;
    tower->towerMainSettings.rangeAttack = kRange;
    tower->towerMainSettings.haveEffect = haveEffect;
    tower->towerMainSettings.towerEffect = TowerEffect::Poison;
    // Level n lands at index n - 1, so level 1 is the first entry and level 10 does not exist.
    for (int lvl = 1; lvl <= 9; ++lvl) {
        auto model = std::make_shared<TowerLevelModel>();
        model->name = "Tower/" + name + "/" + std::to_string(lvl);
        model->body.push_back({ModelShape::Cylinder, {}, {0.7f, 0.8f, 0.7f}, {0.0f, 0.4f, 0.0f}});
        model->turret = TowerLevelModel::Turret{{0.0f, 0.0f, -1.0f}, {}};
        model->shellPoint = {0.0f, 0.0f, 0.5f};
        // A model carries either a shell or a field, depending on the attack type; the other stays
        // unset.
        if (type == TypeAttack::Range) model->shell = bolt;
        if (type == TypeAttack::Field) model->field = field;
        TowerTemplates::RegisterLevel(engine, *model);
        tower->levelTemplates.towerLevelTemplates.push_back(model);
    }
    list.push_back(tower);
}

// The object must exist and carry a NewTower, so tests that expect a failed creation check the
// result instead of calling this.
NewTower& TowerTestField::TowerOf(const platform::Ref<platform::GameObject>& object) {
    return *object->GetComponent<NewTower>();
}

NewTower& TowerTestField::OwnTower(int kind, int place, float attacksPerSecond, int damage) {
    factory->spawnIndexPos = place;
    // The factory takes damage before attack speed, the reverse of this helper: OwnTower(0, 2,
    // 0.5f, 20) becomes CreateSelf(0, 1, 20, 0.5f).
    return TowerOf(factory->CreateSelf(kind, 1, damage, attacksPerSecond));
}

NewTower& TowerTestField::BotTower(int kind, int place, float attacksPerSecond, int damage) {
    return TowerOf(
        factory->CreateBot(enemyPlaces[static_cast<size_t>(place)].Get(), kind, 1, damage, attacksPerSecond));
}

void TowerTestField::Kill(DamageTargetStub& unit) {
    platform::Ref<platform::GameObject> object(&unit.gameObject());
    // The unit's side is not known here, so it is taken off both lists. This comes before Death,
    // so that whoever looks for a new target on that event no longer finds the dying unit.
    for (BattleSide side : {BattleSide::Enemy, BattleSide::Self}) controller->RemoveUnit(side, object);
    unit.Death();
    engine.Destroy(&unit.gameObject());
}

std::vector<platform::RemoteCall> TowerTestField::SentCalls(const std::string& method) const {
    std::vector<platform::RemoteCall> found;
    // Without a room there is no stub, and the result is empty.
    if (stub == nullptr) return found;
    for (const auto& call : stub->sent)
        if (call.method == method) found.push_back(call);
    return found;
}

}  // namespace varnhold::testing
