/*
 * Registers, for each usable castle in the catalogue, a template that pairs the model's name with
 * a callback. Registering builds no castle: BuildCastle runs when the callback is called, on the
 * object handed to it, and works from the model stored in the callback.
 */
#include "scenes/CastleTemplates.h"

#include <string>

#include "battle/Castle.h"
#include "battle/CastleFactory.h"
#include "battle/ManaController.h"
#include "battle/ModelPartBuilder.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/room/NetworkView.h"

namespace varnhold {

namespace {

void BuildCastle(platform::GameObject& object, const CastleModel& model) {
    object.AddComponent<platform::NetworkView>();
    Castle& castle = object.AddComponent<Castle>();
    object.AddComponent<ManaController>();
    for (size_t i = 0; i < model.parts.size(); ++i)
        ModelPartBuilder::AddPart(object, "Part " + std::to_string(i), model.parts[i]);
    // The castle keeps a pointer to each flag part, while the plain parts above are only added to
    // the object.
    for (size_t i = 0; i < model.flags.size(); ++i)
        castle.flag.push_back(
            &ModelPartBuilder::AddPart(object, "Flag " + std::to_string(i), model.flags[i]));
    // The enemy's flags keep their shape and take the enemy colour.
    const ModelShape shape = model.flags.empty() ? ModelShape::Box : model.flags.front().shape;
    // The first flag's shape serves for all of them; a model without flags falls back to Box,
    // since front() needs a non-empty list.
    castle.enemtMaterial = {std::string(EnumName(shape)), model.enemyFlagColor};
}

}  // namespace

void CastleTemplates::Register(platform::Engine& engine, const Catalogue& catalogue) {
    // The result is ignored, so a refused castle does not stop the rest. A null base or one
    // without a castle is passed over silently.
    for (const auto& base : catalogue.BaseAssets)
        if (base && base->castle) RegisterCastle(engine, *base->castle);
}

bool CastleTemplates::RegisterCastle(platform::Engine& engine, const CastleData& castle) {
    const auto& model = castle.CastleTemplate;
    if (!model || model->name.empty()) {
        engine.Log().Error("CastleTemplates: castle \"" + castle.Name + "\" has no named template");
        return false;
    }
    // A copy: the template outlives the catalogue's handles.
    engine.Resources().Register(
        CastleFactory::TemplatePath(*model),
        {model->name, [copy = *model](platform::GameObject& object) { BuildCastle(object, copy); }});
    return true;
}

}  // namespace varnhold
