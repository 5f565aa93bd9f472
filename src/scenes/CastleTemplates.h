#pragma once
// Builds the castle templates from the catalogue and registers them where the castle factory loads them.
#include "account/catalogue/Catalogue.h"

namespace varnhold {

namespace platform {
class Engine;
}

class CastleTemplates {
public:
    // Registers the castle of every base; a castle without a named template is reported and left out.
    static void Register(platform::Engine& engine, const Catalogue& catalogue);
    static bool RegisterCastle(platform::Engine& engine, const CastleData& castle);
};

}  // namespace varnhold
