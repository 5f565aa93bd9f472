#pragma once
// Builds the shell, hit-visual and field templates from the catalogue and registers them by path.
#include <string>

#include "account/catalogue/Catalogue.h"

namespace varnhold {

namespace platform {
class Engine;
}

class ShellTemplates {
public:
    static constexpr const char* kShellFolder = "Shell/";
    static constexpr const char* kFieldFolder = "Field/";

    static std::string ShellPath(const std::string& shellName) { return kShellFolder + shellName; }
    static std::string FieldPath(const std::string& fieldName) { return kFieldFolder + fieldName; }
    // Under "Shell/Shell Hit Particle/", the networked path both peers build.
    static std::string HitParticlePath(const std::string& particleName);

    // Registers every shell (with its hit visual) and every field of the catalogue in the engine's library.
    static void Register(platform::Engine& engine, const Catalogue& catalogue);
    static void RegisterShell(platform::Engine& engine, const ShellModel& model);
    static void RegisterField(platform::Engine& engine, const FieldModel& model);
};

}  // namespace varnhold
