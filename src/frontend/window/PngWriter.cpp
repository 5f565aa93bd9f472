/*
 * Checks the image's shape, then hands the pixels to libpng's simplified write API, reporting
 * failure through the return value and `error`.
 */
#include "frontend/window/PngWriter.h"

#include <png.h>

#include <cstring>

namespace varnhold {

bool PngWriter::WriteRgb(const std::filesystem::path& file, int width, int height, const uint8_t* pixels,
                         int stride, std::string& error) {
    // A row needs three bytes per pixel, 3240 for a width of 1080; a negative stride is refused
    // too.
    if (width <= 0 || height <= 0 || pixels == nullptr || stride < width * 3) {
        error = "cannot write " + file.string() + ": the image is empty";
        return false;
    }
    png_image image;
    // libpng expects the structure zeroed before its version is set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, file.c_str(), 0, pixels, stride, nullptr) == 0) {
        error = "cannot write " + file.string() + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace varnhold
