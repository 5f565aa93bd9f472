/*
 * Turns catalogue units into build recipes that the engine's resources keep under a template path.
 * Register walks the bases and hands their units to RegisterUnit, which checks the template, makes
 * the animator controller and registers a lambda around BuildUnit; nothing of a unit object exists
 * until that lambda runs. BuildUnit then assembles the object step by step, and the steps leave
 * what later code needs (renderers, HP bar, shell, shell point) in the object's UnitTemplateData.
 * The model and controller are shared by the objects built from one template.
 */
#include "battle/entities/UnitTemplates.h"

#include <string>
#include <vector>

#include "battle/ModelPartBuilder.h"
#include "battle/entities/MobHpBar.h"
#include "battle/entities/NewUnit.h"
#include "battle/entities/ShellTemplates.h"
#include "battle/entities/UnitFactory.h"
#include "battle/entities/UnitTemplateData.h"
#include "battle/entities/UnitViewSync.h"
#include "platform/anim/AnimatorBehaviour.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/render/MeshRenderer.h"
#include "platform/room/NetworkView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace varnhold {

namespace {

using platform::AnimatorParameterType;

// The first part is the body: it alone takes the enemy colour, so head and weapon keep theirs.
void BuildBody(platform::GameObject& object, const UnitModel& model, UnitTemplateData& data) {
    for (size_t i = 0; i < model.parts.size(); ++i) {
        platform::MeshRenderer& renderer =
            ModelPartBuilder::AddPart(object, "Part " + std::to_string(i), model.parts[i]);
        if (i == 0) data.mesh.push_back(&renderer);
    }
    // The material takes its name from the first part's shape. A model without parts leaves both
    // the material and the mesh list at their defaults.
    if (!model.parts.empty())
        data.enemyMaterial = {std::string(EnumName(model.parts[0].shape)), model.enemyColor};
    // The point is a child of the unit, so the offset from the model follows the unit as it moves
    // and turns.
    platform::GameObject& point = object.GetEngine().CreateGameObject("ShellPoint", &object.transform());
    point.transform().SetLocalPosition(model.spawnShellPosition);
    data.spawnShellPosition = &point.transform();
}

void BuildHpBar(platform::GameObject& object, const UnitModel::HpBar& look, UnitTemplateData& data) {
    platform::Engine& engine = object.GetEngine();
    platform::GameObject& barObject = engine.CreateGameObject("HpBar", &object.transform());
    barObject.transform().SetLocalPosition(look.offset);
    barObject.transform().SetLocalScale({look.size.x, look.size.y, 1.0f});
    // The slider is a display: with interactable off, player input cannot change the shown HP.
    barObject.AddComponent<platform::Slider>().interactable = false;
    platform::GameObject& fillObject = engine.CreateGameObject("Fill", &barObject.transform());
    auto& fill = fillObject.AddComponent<platform::Image>();
    fill.color = look.color;
    auto& bar = barObject.AddComponent<MobHpBar>();
    // The fill starts in the ordinary colour; the enemy colour is only stored on the bar here,
    // because a template does not know which side its unit will fight for.
    bar.enemyColor = look.enemyColor;
    bar.fill = &fill;
    data.hpBar = &bar;
}

// Both start aside: the move state puts the agent in the crowd, leaving it makes the unit an obstacle.
void BuildNavigation(platform::GameObject& object, const UnitModel& model) {
    auto& agent = object.AddComponent<platform::NavMeshAgent>();
    agent.radius = model.agent.radius;
    agent.height = model.agent.height;
    // A starting value: UnitMoveState sets the agent's speed to the unit's when it is constructed.
    agent.speed = model.agent.maxSpeed;
    agent.acceleration = model.agent.acceleration;
    agent.angularSpeed = model.agent.angularSpeed;
    agent.SetEnabled(false);
    auto& obstacle = object.AddComponent<platform::NavMeshObstacle>();
    obstacle.radius = model.obstacle.radius;
    obstacle.height = model.obstacle.height;
    obstacle.SetEnabled(false);
}

const platform::Template* FindShell(platform::Engine& engine, const UnitModel& model) {
    // A null result is the normal case for a model without a shell, and UnitTemplateData::shell
    // then stays null.
    if (!model.shell) return nullptr;
    // Loaded when a unit is built, so the shells may be registered after the units.
    return engine.Resources().Load(ShellTemplates::ShellPath(model.shell->name));
}

void BuildUnit(platform::GameObject& object, const UnitModel& model,
               const std::shared_ptr<const platform::AnimatorController>& controller) {
    platform::Engine& engine = object.GetEngine();
    object.AddComponent<platform::NetworkView>();
    // Added before the build steps below, since they write their results into it.
    auto& data = object.AddComponent<UnitTemplateData>();
    BuildBody(object, model, data);
    BuildHpBar(object, model.hpBar, data);
    data.shell = FindShell(engine, model);
    BuildNavigation(object, model);
    object.AddComponent<platform::AnimatorBehaviour>(controller, &engine.Log());
    object.AddComponent<UnitViewSync>();
}

}  // namespace

std::shared_ptr<const platform::AnimatorController> UnitTemplates::MakeAnimatorController(
    const MobData& unit) {
    auto controller = std::make_shared<platform::AnimatorController>();
    const UnitModel* model = unit.UnitTemplate().get();
    // RegisterUnit has already refused a null model, but this method is public and can be called
    // without that check, so the unit's own name stands in.
    controller->name = model != nullptr ? model->name : unit.Name();
    for (const char* name : {"Move", "Attack", "Hit", "RangeHit", "Death"})
        controller->parameters.push_back({name, AnimatorParameterType::Bool});
    for (const char* name : {"VelocityX", "AttackSpeed", "TypeAttack"})
        controller->parameters.push_back({name, AnimatorParameterType::Float});
    const TypeAttack type = unit.TypeAttack();
    // A release event needs both a shell in the model and a shooting type. A melee unit whose
    // model names a shell gets none, and neither does a Range unit without a shell.
    if (model == nullptr || !model->shell || (type != TypeAttack::Range && type != TypeAttack::RangeMelee))
        return controller;
    // The rule ties the shell event to the Hit parameter, with the delay and clip taken from the
    // model, so the moment of release is tuned in data.
    platform::AnimationEventRule release;
    release.parameter = "Hit";
    release.delay = model->animation.shellReleaseDelay;
    release.eventName = NewUnit::kSpawnShellEvent;
    release.clip = model->animation.attackClip;
    // A mixed fighter's melee swing (TypeAttack 0) releases nothing.
    if (type == TypeAttack::RangeMelee) {
        // For a RangeMelee unit the event is bound to TypeAttack being 1, the shot. A pure Range
        // unit's rule carries no such condition.
        release.whenFloat = "TypeAttack";
        release.whenFloatValue = 1.0f;
    }
    controller->events.push_back(release);
    return controller;
}

bool UnitTemplates::RegisterUnit(platform::Engine& engine, const MobData& unit) {
    const std::shared_ptr<const UnitModel>& model = unit.UnitTemplate();
    if (!model || model->name.empty()) {
        engine.Log().Error("UnitTemplates: unit \"" + unit.Name() +
                           "\" has no named template; it cannot spawn");
        return false;
    }
    auto controller = MakeAnimatorController(unit);
    // Problems are logged but do not stop the registration, so the method still returns true for
    // such a unit.
    for (const std::string& problem : controller->Problems())
        engine.Log().Error("UnitTemplates: unit \"" + unit.Name() + "\": " + problem);
    // The lambda holds its own shared pointers to the model and controller, so both live as long
    // as the registration does. The key is the template's name, not the unit's.
    engine.Resources().Register(UnitFactory::TemplatePath(model->name),
                                {model->name, [model, controller](platform::GameObject& object) {
                                     BuildUnit(object, *model, controller);
                                 }});
    return true;
}

// Null bases and units are skipped, and the result of RegisterUnit is ignored, so one unusable
// entry does not keep the rest from registering.
void UnitTemplates::Register(platform::Engine& engine, const Catalogue& catalogue) {
    for (const auto& base : catalogue.BaseAssets) {
        if (!base) continue;
        for (const auto& unit : base->mobAssets)
            if (unit) RegisterUnit(engine, *unit);
    }
}

}  // namespace varnhold
