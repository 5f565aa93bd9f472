#pragma once
// Finds a TrueType font for the window's texts without a font service: a few standard places of the
// DejaVu Sans font first, then a bounded search of the usual font folders.
#include <filesystem>
#include <vector>

namespace varnhold {

class FontLocator {
public:
    // DejaVu Sans where distributions put it.
    static std::vector<std::filesystem::path> StandardFiles();
    // System and user font folders.
    static std::vector<std::filesystem::path> StandardFolders();
    // The first of `files` that is a regular file; else a .ttf found in `folders` (DejaVuSans.ttf
    // before other DejaVu Sans faces before any other font, by name within each); empty when none.
    static std::filesystem::path Find(const std::vector<std::filesystem::path>& files,
                                      const std::vector<std::filesystem::path>& folders);
};

}  // namespace varnhold
