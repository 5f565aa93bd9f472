/*
 * Turns a catalogue of shell and field descriptions into named resource templates. Register walks
 * both lists and stores a builder function under a path for each usable entry; no game object is
 * built at that point. When a builder is run on an object, it adds the components and model parts
 * from its own copy of the description.
 */
#include "battle/entities/ShellTemplates.h"

#include <string>

#include "battle/ModelPartBuilder.h"
#include "battle/entities/HitParticle.h"
#include "battle/entities/Shell.h"
#include "battle/entities/ShellData.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/room/NetworkView.h"

namespace varnhold {

namespace {

void BuildShell(platform::GameObject& object, const ShellModel& model) {
    auto& shell = object.AddComponent<Shell>();
    shell.speed = model.speed;
    shell.massDmg = model.massDmg;
    shell.radius = model.radius;
    shell.bullet = &ModelPartBuilder::AddPart(object, "Bullet", model.bullet).gameObject();
    // The hit visual starts hidden; Shell::ShowHit swaps it with the bullet on landing.
    platform::GameObject& particle =
        ModelPartBuilder::AddPart(object, "Particle", model.particle).gameObject();
    particle.SetActive(false);
    shell.particle = &particle;
    // Just the name is stored; the folder prefix is joined on separately, as HitParticlePath does.
    object.AddComponent<ShellData>().damageParticle = model.damageParticle.name;
}

void BuildHitParticle(platform::GameObject& object, const ShellModel::HitParticle& model) {
    object.AddComponent<platform::NetworkView>();
    object.AddComponent<HitParticle>().timePlay = model.timePlay;
    ModelPartBuilder::AddParts(object, model.parts);
}

// A nameless entry would have no path of its own, so it is logged and the caller skips it while
// the rest of the catalogue still registers.
bool Named(platform::Engine& engine, const std::string& kind, const std::string& name) {
    if (!name.empty()) return true;
    engine.Log().Error("ShellTemplates: a " + kind + " without a name is not registered");
    return false;
}

}  // namespace

// Shares its folder constant with ShellData, so registration and lookup agree: "Spark" becomes
// "Shell/Shell Hit Particle/Spark".
std::string ShellTemplates::HitParticlePath(const std::string& particleName) {
    return ShellData::kHitParticleFolder + particleName;
}

// Null entries in either list are passed over silently, unlike nameless ones.
void ShellTemplates::Register(platform::Engine& engine, const Catalogue& catalogue) {
    for (const auto& shell : catalogue.shells)
        if (shell) RegisterShell(engine, *shell);
    for (const auto& field : catalogue.fields)
        if (field) RegisterField(engine, *field);
}

void ShellTemplates::RegisterShell(platform::Engine& engine, const ShellModel& model) {
    if (!Named(engine, "shell", model.name)) return;
    // Templates outlive the catalogue's handles only through these copies.
    engine.Resources().Register(ShellPath(model.name), {model.name, [model](platform::GameObject& object) {
                                                            BuildShell(object, model);
                                                        }});
    const auto& hit = model.damageParticle;
    if (hit.name.empty()) return;  // a shell may land without a networked visual
    // Capturing the reference by value copies the particle description itself, so this builder
    // does not depend on the model or on the shell's own builder.
    engine.Resources().Register(HitParticlePath(hit.name), {hit.name, [hit](platform::GameObject& object) {
                                                                BuildHitParticle(object, hit);
                                                            }});
}

void ShellTemplates::RegisterField(platform::Engine& engine, const FieldModel& model) {
    if (!Named(engine, "field", model.name)) return;
    // Fields need no component of their own, so the builder copies the parts alone rather than the
    // whole model.
    engine.Resources().Register(FieldPath(model.name),
                                {model.name, [parts = model.parts](platform::GameObject& object) {
                                     ModelPartBuilder::AddParts(object, parts);
                                 }});
}

}  // namespace varnhold
