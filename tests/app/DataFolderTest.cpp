/*
 * Pins down where the program finds its catalogue: DataFolder::Find takes an explicitly asked
 * folder and the program's path, and returns the data folder or nothing. The fixture gives a test
 * a fresh prefix in the temporary folder and deletes it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/DataFolder.h"

namespace varnhold {
namespace {

namespace fs = std::filesystem;

// A program in PREFIX/bin with data beside it, installed under PREFIX/share, both, or neither.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's tree.
        prefix = fs::temp_directory_path() / ("varnhold-prefix-" + std::to_string(::getpid()));
        fs::remove_all(prefix);
        fs::create_directories(prefix / "bin");
    }
    void TearDown() override { fs::remove_all(prefix); }
    fs::path Data(const fs::path& folder) const {
        fs::create_directories(prefix / folder);
        std::ofstream(prefix / folder / "catalogue.json") << "{}";
        return prefix / folder;
    }
    fs::path Program() const { return prefix / "bin" / "varnhold"; }

    fs::path prefix;
};

TEST_F(DataFolderTest, BesideTheProgramComesFirstThenTheInstalledFolder) {
    const fs::path installed = Data("share/varnhold");
    EXPECT_EQ(DataFolder::Find("", Program()), installed) << "found from bin/ whatever the prefix";
    // Both folders now hold a catalogue, so the next two results prove precedence and not mere
    // presence.
    const fs::path beside = Data("bin/data");
    EXPECT_EQ(DataFolder::Find("", Program()), beside);
    EXPECT_EQ(DataFolder::Find(installed.string(), Program()), installed) << "--data wins";
    EXPECT_EQ(DataFolder::Find((prefix / "nowhere").string(), Program()), std::nullopt)
        << "an asked folder without data is not replaced by another";
}

}  // namespace
}  // namespace varnhold
