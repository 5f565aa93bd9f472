#pragma once
// Finds the game's data folder: the one asked for, else next to the program, else the installed one
// (PREFIX/share/varnhold beside PREFIX/bin), else the source tree's.
#include <filesystem>
#include <optional>
#include <string>

namespace varnhold {

class DataFolder {
public:
    // `requested` is the --data value (empty when not given); `executable` the program's own path.
    static std::optional<std::filesystem::path> Find(const std::string& requested,
                                                     const std::filesystem::path& executable);
    // The running program's path, read from the system.
    static std::filesystem::path ExecutablePath();
};

}  // namespace varnhold
