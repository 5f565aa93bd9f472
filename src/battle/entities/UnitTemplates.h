#pragma once
// Builds the unit templates from the catalogue and registers them under "Mob/MobPref/<template name>".
#include <memory>
#include <string>

#include "account/catalogue/Catalogue.h"
#include "platform/anim/AnimatorController.h"

namespace varnhold {

namespace platform {
class Engine;
}

class UnitTemplates {
public:
    // Registers the template of every unit of every base; entries without a usable template are reported.
    static void Register(platform::Engine& engine, const Catalogue& catalogue);
    // False, with a log line, when the unit has no template or the template no name.
    static bool RegisterUnit(platform::Engine& engine, const MobData& unit);
    // The animation state machine of a unit kind: its parameters and, for shooters, the release event.
    static std::shared_ptr<const platform::AnimatorController> MakeAnimatorController(const MobData& unit);
};

}  // namespace varnhold
