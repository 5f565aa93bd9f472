/*
 * Picks one font file from ordered candidates and, only when none of them is a regular file, from
 * a ranked walk through folders. The best match, its rank and the entry budget are carried from
 * folder to folder, so a later folder can still improve on an earlier one.
 */
#include "frontend/window/FontLocator.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace varnhold {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxDepth = 4;
constexpr int kMaxEntries = 20000;  // a huge folder is not searched to its end

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Lower is better; -1 for files that are no TrueType font.
int Rank(const fs::path& file) {
    if (file.extension() != ".ttf") return -1;
    const std::string name = file.filename().string();
    if (name == "DejaVuSans.ttf") return 0;
    if (name.starts_with("DejaVuSans")) return 1;
    return 2;
}

// An unreadable or absent folder sets the error code instead of throwing, which ends this walk and
// leaves the best match so far.
void Search(const fs::path& folder, fs::path& best, int& bestRank, int& budget) {
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator() && budget-- > 0; it.increment(error)) {
        // Direct entries have depth 0, so files up to four subfolders below the starting folder
        // are still seen.
        if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
        const int rank = Rank(it->path());
        if (rank < 0 || !IsRegularFile(it->path())) continue;
        // Directory order is unspecified; comparing paths on equal rank makes the choice
        // repeatable as long as the budget lasts.
        if (bestRank < 0 || rank < bestRank || (rank == bestRank && it->path() < best)) {
            best = it->path();
            bestRank = rank;
        }
    }
}

}  // namespace

std::vector<fs::path> FontLocator::StandardFiles() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
            "/usr/local/share/fonts/DejaVuSans.ttf"};
}

std::vector<fs::path> FontLocator::StandardFolders() {
    std::vector<fs::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
    // Without a HOME only the system folders are searched.
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.push_back(fs::path(home) / ".local/share/fonts");
        folders.push_back(fs::path(home) / ".fonts");
    }
    return folders;
}

fs::path FontLocator::Find(const std::vector<fs::path>& files, const std::vector<fs::path>& folders) {
    for (const fs::path& file : files)
        if (!file.empty() && IsRegularFile(file)) return file;
    fs::path best;
    int bestRank = -1;
    int budget = kMaxEntries;
    for (const fs::path& folder : folders) Search(folder, best, bestRank, budget);
    return best;
}

}  // namespace varnhold
