#pragma once
// Builds the tower level templates from the catalogue and registers each under its model's name.
#include <string>

#include "account/catalogue/Catalogue.h"

namespace varnhold {

namespace platform {
class Engine;
}

class TowerTemplates {
public:
    // The catalogue names each level model by its resource path ("Tower/<tower>/<level>").
    static std::string TemplatePath(const std::string& modelName) { return modelName; }

    // Registers the nine level models of every tower; unusable models are reported and skipped.
    static void Register(platform::Engine& engine, const Catalogue& catalogue);
    // False, with a log line, when the model has no name.
    static bool RegisterLevel(platform::Engine& engine, const TowerLevelModel& model);
};

}  // namespace varnhold
