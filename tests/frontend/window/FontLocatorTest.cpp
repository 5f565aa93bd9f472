/*
 * Checks how a font file is found and what happens to texts when there is none to use. Each test
 * fills a temporary folder with dummy files, which is enough for FontLocator. TextCache reports
 * its trouble through the text passed to its constructor and then returns null for a text instead
 * of failing.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontend/window/FontLocator.h"
#include "frontend/window/TextCache.h"

namespace varnhold {
namespace {

namespace fs = std::filesystem;

class FontFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("varnhold_fonts_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by an interrupted run could win the search, so the folder starts out empty.
        fs::remove_all(folder);
        fs::create_directories(folder / "truetype" / "dejavu");
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path Touch(const fs::path& relative, const char* content = "not really a font") {
        const fs::path file = folder / relative;
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the path is returned.
        std::ofstream(file) << content;
        return file;
    }

    fs::path folder;
};

TEST_F(FontFolder, AListedFileWinsThenTheSearchPrefersDejaVuSans) {
    Touch("Zeta.ttf");
    Touch("truetype/dejavu/DejaVuSans-Bold.ttf");
    Touch("readme.txt");
    // The bold DejaVu wins although it lies two folders deeper than Zeta.ttf. Once the plain one
    // exists it wins over the bold one, and a listed file that exists wins over both.
    EXPECT_EQ(FontLocator::Find({}, {folder}), folder / "truetype/dejavu/DejaVuSans-Bold.ttf");
    const fs::path plain = Touch("truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(FontLocator::Find({folder / "missing.ttf"}, {folder}), plain);
    const fs::path listed = Touch("Listed.ttf");
    EXPECT_EQ(FontLocator::Find({folder / "missing.ttf", listed}, {folder}), listed);
}

TEST_F(FontFolder, NoFontAnywhereIsAnEmptyPathAndTextsAreSkippedWithAReason) {
    Touch("readme.txt");
    EXPECT_TRUE(FontLocator::Find({folder / "missing.ttf"}, {folder, folder / "not there"}).empty());
    std::string problem;
    TextCache texts(nullptr, {}, problem);
    EXPECT_FALSE(texts.hasFont());
    EXPECT_NE(problem.find("no font"), std::string::npos) << problem;
    DrawText clock;
    clock.text = "2:54";
    EXPECT_EQ(texts.Get(clock), nullptr);
}

TEST_F(FontFolder, ADamagedFontFileIsReportedAndDrawsNoText) {
    const fs::path broken = Touch("DejaVuSans.ttf", "garbage, not a TrueType file");
    // SDL_ttf has to be initialised before it can try to open a font. The inner block ends the
    // cache's life before TTF_Quit.
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    {
        std::string problem;
        TextCache texts(nullptr, broken, problem);
        EXPECT_FALSE(texts.hasFont());
        EXPECT_NE(problem.find(broken.string()), std::string::npos) << problem;
        DrawText title;
        title.text = "Victory";
        EXPECT_EQ(texts.Get(title), nullptr);
    }
    TTF_Quit();
}

}  // namespace
}  // namespace varnhold
