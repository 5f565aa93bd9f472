#pragma once
// Writes an image of 8-bit RGB pixels as a PNG file (the window's screenshots).
#include <cstdint>
#include <filesystem>
#include <string>

namespace varnhold {

class PngWriter {
public:
    // `stride` is the byte distance between rows. False, with `error` naming the file, when the size is
    // empty or the file cannot be written.
    static bool WriteRgb(const std::filesystem::path& file, int width, int height, const uint8_t* pixels,
                         int stride, std::string& error);
};

}  // namespace varnhold
