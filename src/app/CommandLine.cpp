#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "app/DataFolder.h"
#include "app/GameData.h"
#include "build_info.h"

namespace varnhold {

namespace {
constexpr int kUsageError = 2;

int CheckData(const std::string& requested, std::ostream& out, std::ostream& err) {
    auto folder = DataFolder::Find(requested, DataFolder::ExecutablePath());
    if (!folder) {
        err << "varnhold: no data folder with catalogue.json found"
            << (requested.empty() ? std::string(" (use --data DIR)") : " at " + requested) << "\n";
        return kUsageError;
    }
    auto loaded = GameData::Load(*folder);
    if (!loaded.data) {
        err << "varnhold: " << loaded.error << "\n";
        return kUsageError;
    }
    out << "varnhold " << build_info::Version() << ": data in " << folder->string() << " is valid ("
        << loaded.data->catalogue->TowerAssets.towerDataList.size() << " towers, "
        << loaded.data->catalogue->BaseAssets.size() << " bases).\n"
        << "Battles and the game window are not built yet.\n";
    return 0;
}
}  // namespace

int CommandLine::Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    CLI::App app{"Varnhold: a castle-battle game", "varnhold"};
    std::string dataFolder;
    bool showVersion = false;
    app.add_option("--data", dataFolder, "Folder holding the game's data files");
    app.add_flag("--version", showVersion, "Print the version and exit");
    try {
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());  // CLI11 pops from the back
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "varnhold: " << e.what() << "\n" << app.help();
        return kUsageError;
    }
    if (showVersion) {
        out << "varnhold " << build_info::Version() << "\n";
        return 0;
    }
    return CheckData(dataFolder, out, err);
}

}  // namespace varnhold
