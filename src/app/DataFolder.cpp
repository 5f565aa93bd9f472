/*
 * Picks the first folder that holds a catalogue.json: a requested one is tried alone, otherwise
 * places near the program come first and a compiled-in path last. Errors while looking count as
 * not found and do not throw.
 */
#include "app/DataFolder.h"

#include <system_error>

namespace varnhold {

namespace {
bool HoldsData(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / "catalogue.json", error);
}
}  // namespace

std::optional<std::filesystem::path> DataFolder::Find(const std::string& requested,
                                                      const std::filesystem::path& executable) {
    if (!requested.empty()) {
        std::filesystem::path asked(requested);
        return HoldsData(asked) ? std::optional(asked)
                                : std::nullopt;  // an explicit folder is not second-guessed
    }
    if (!executable.empty()) {
        // Beside the program (a build folder), then where an install puts it: PREFIX/bin and PREFIX/share.
        const std::filesystem::path folder = executable.parent_path();
        // For /usr/bin/varnhold this tries /usr/bin/data and then /usr/share/varnhold.
        for (const std::filesystem::path& candidate :
             {folder / "data", folder.parent_path() / "share" / "varnhold"})
            if (HoldsData(candidate)) return candidate;
    }
    std::filesystem::path source(VARNHOLD_SOURCE_DATA_DIR);
    if (HoldsData(source)) return source;
    return std::nullopt;
}

std::filesystem::path DataFolder::ExecutablePath() {
    std::error_code error;
    // On Linux this link names the running program. If it can't be read, the empty path makes Find
    // skip the places near the program.
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

}  // namespace varnhold
