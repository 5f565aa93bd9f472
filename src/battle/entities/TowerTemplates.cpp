/*
 * Turns each catalogue level model into a registered template whose build function assembles the
 * tower object. Register walks the catalogue and RegisterLevel stores the build function under the
 * model's path; BuildTower then adds the view, body, collider, optional turret, shell point and
 * NewTower when a tower is made. TowerFactory loads the templates by the same path.
 */
#include "battle/entities/TowerTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/ModelPartBuilder.h"
#include "battle/entities/NewTower.h"
#include "battle/entities/ShellTemplates.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/room/NetworkView.h"

namespace varnhold {

namespace {

// The tower is grabbed for dragging by its body, so the body's bounds become its collider.
void AddBodyCollider(platform::GameObject& object, const std::vector<ModelPart>& body) {
    if (body.empty()) return;
    // Starting from the first part, not from zero, keeps the origin out of the box when no part
    // touches it.
    platform::Vector3 lo = body[0].offset - body[0].size * 0.5f;
    platform::Vector3 hi = body[0].offset + body[0].size * 0.5f;
    for (const ModelPart& part : body) {
        const platform::Vector3 a = part.offset - part.size * 0.5f;
        const platform::Vector3 b = part.offset + part.size * 0.5f;
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
        hi = {std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)};
    }
    auto& collider = object.AddComponent<platform::BoxCollider>();
    // On one axis, parts of size 2 at offsets 0 and 2 span -1 to 1 and 1 to 3, which gives center
    // 1 and size 4.
    collider.center = (lo + hi) * 0.5f;
    collider.size = hi - lo;
}

// Loaded when a tower is built, so shells and fields may be registered after the towers.
const platform::Template* FindShell(platform::Engine& engine, const TowerLevelModel& model) {
    // A shell takes precedence over a field; a model with neither gives null.
    if (model.shell) return engine.Resources().Load(ShellTemplates::ShellPath(model.shell->name));
    if (model.field) return engine.Resources().Load(ShellTemplates::FieldPath(model.field->name));
    return nullptr;
}

void BuildTower(platform::GameObject& object, const TowerLevelModel& model) {
    platform::Engine& engine = object.GetEngine();
    object.AddComponent<platform::NetworkView>();
    ModelPartBuilder::AddParts(object, model.body);
    AddBodyCollider(object, model.body);
    // The shell point hangs under the turret if there is one, so it turns with it; its offset is
    // then relative to the turret, otherwise to the tower root.
    platform::Transform* pointParent = &object.transform();
    platform::GameObject* turret = nullptr;
    if (model.turret) {
        turret = &engine.CreateGameObject("Turret", &object.transform());
        turret->transform().SetLocalPosition(model.turret->offset);
        ModelPartBuilder::AddParts(*turret, model.turret->parts);
        pointParent = &turret->transform();
    }
    platform::GameObject& point = engine.CreateGameObject("ShellPoint", pointParent);
    point.transform().SetLocalPosition(model.shellPoint);
    auto& tower = object.AddComponent<NewTower>();
    tower.shell = FindShell(engine, model);
    tower.rotateElement = turret;
    tower.bulletSpawnPosition = &point.transform();
}

}  // namespace

bool TowerTemplates::RegisterLevel(platform::Engine& engine, const TowerLevelModel& model) {
    if (model.name.empty()) {
        engine.Log().Error("TowerTemplates: a tower level model without a name is not registered");
        return false;
    }
    // The build function runs after this call has returned, so it shares ownership of a copy
    // instead of referring to the caller's model.
    auto copy = std::make_shared<const TowerLevelModel>(model);
    engine.Resources().Register(TemplatePath(model.name), {model.name, [copy](platform::GameObject& object) {
                                                               BuildTower(object, *copy);
                                                           }});
    return true;
}

void TowerTemplates::Register(platform::Engine& engine, const Catalogue& catalogue) {
    for (const auto& tower : catalogue.TowerAssets.towerDataList) {
        if (!tower) continue;
        // The result is ignored on purpose of the loop: one nameless level is logged and the
        // remaining ones are still registered.
        for (const auto& level : tower->levelTemplates.towerLevelTemplates)
            if (level) RegisterLevel(engine, *level);
    }
}

}  // namespace varnhold
