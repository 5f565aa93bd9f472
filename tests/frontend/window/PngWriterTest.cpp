/*
 * Writes small RGB images to a temporary folder and reads them back with libpng itself, so the
 * writer is judged by an independent decoder. The failure cases check that a refusal returns false
 * and leaves a message in the error string.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "frontend/window/PngWriter.h"

namespace varnhold {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder named after it, so tests running side by side don't delete each other's
// files.
class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() /
            ("varnhold_png_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before TearDown may have left; removing a folder that isn't
        // there is no error.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

// Rows with padding at their ends, as renderers hand them out, come back as the pixels alone.
TEST_F(PngWriterTest, WrittenPixelsReadBackUnchanged) {
    // A row has 5 * 3 = 15 bytes of pixels and 4 of padding, so rows start 19 bytes apart.
    const int width = 5, height = 3, stride = width * 3 + 4;
    std::vector<uint8_t> pixels(static_cast<size_t>(stride * height), 0xEE);
    // Padding keeps 0xEE while pixels get a pattern that changes with column and row. Values past
    // 255 wrap: byte 14 of row 2 is 238 + 80 = 318, stored as 62.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            pixels[static_cast<size_t>(y * stride + x)] = static_cast<uint8_t>(x * 17 + y * 40);
    const fs::path file = folder / "shot.png";
    std::string error;
    ASSERT_TRUE(PngWriter::WriteRgb(file, width, height, pixels.data(), stride, error)) << error;

    // libpng's simplified reader needs the struct zeroed and its version set before the first
    // call.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, file.c_str()), 0) << image.message;
    EXPECT_EQ(image.width, 5u);
    EXPECT_EQ(image.height, 3u);
    // Must come after the header is read, which fills in the file's own format, and before the
    // size is computed from it: 5 * 3 * 3 = 45 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> back(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, so row 1 starts at byte 15 here but at byte
    // 19 in the source.
    ASSERT_NE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr), 0) << image.message;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            ASSERT_EQ(back[static_cast<size_t>(y * width * 3 + x)],
                      pixels[static_cast<size_t>(y * stride + x)])
                << "at byte " << x << " of row " << y;
}

TEST_F(PngWriterTest, AnUnwritablePlaceOrAnEmptyImageIsRefusedWithTheFileNamed) {
    // Exactly enough for 2 x 2 pixels at 6 bytes a row, so the missing folder is the only reason
    // for the first refusal.
    std::vector<uint8_t> pixels(12, 0);
    std::string error;
    const fs::path missing = folder / "no such folder" / "shot.png";
    EXPECT_FALSE(PngWriter::WriteRgb(missing, 2, 2, pixels.data(), 6, error));
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(missing));
    // Without this the message of the first failure would satisfy the check for the second.
    error.clear();
    EXPECT_FALSE(PngWriter::WriteRgb(folder / "empty.png", 0, 2, pixels.data(), 6, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(PngWriter::WriteRgb(folder / "null.png", 2, 2, nullptr, 6, error));
}

}  // namespace
}  // namespace varnhold
