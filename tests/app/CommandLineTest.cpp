#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"

using varnhold::CommandLine;

namespace {
struct Outcome {
    int code;
    std::string out, err;
};
Outcome Call(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = CommandLine::Run(args, out, err);
    return {code, out.str(), err.str()};
}

// A copy of the shipped data with one file replaced.
std::filesystem::path DamagedCopy(const std::string& file, const std::string& text) {
    auto folder = std::filesystem::temp_directory_path() / ("varnhold-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::copy(VARNHOLD_SOURCE_DATA_DIR, folder, std::filesystem::copy_options::recursive);
    std::ofstream(folder / file) << text;
    return folder;
}
}  // namespace

TEST(CommandLine, VersionHelpAndUnknownFlags) {
    EXPECT_EQ(Call({"--version"}).code, 0);
    EXPECT_NE(Call({"--version"}).out.find(VARNHOLD_VERSION), std::string::npos);
    Outcome help = Call({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--data"), std::string::npos);
    Outcome unknown = Call({"--frobnicate"});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("--data"), std::string::npos);  // usage follows the complaint
}

TEST(CommandLine, ShippedDataIsValid) {
    Outcome run = Call({"--data", VARNHOLD_SOURCE_DATA_DIR});
    EXPECT_EQ(run.code, 0) << run.err;
}

TEST(CommandLine, MissingOrDamagedDataStopsWithExitCodeTwo) {
    Outcome missing = Call({"--data", "/nonexistent/folder"});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("/nonexistent/folder"), std::string::npos);

    auto folder = DamagedCopy("catalogue.json", "{ \"towers\": [");
    Outcome damaged = Call({"--data", folder.string()});
    EXPECT_EQ(damaged.code, 2);
    EXPECT_NE(damaged.err.find("catalogue.json"), std::string::npos);

    folder = DamagedCopy("purchases.json", R"({"products":[{"id":"gems","kind":"gems"}]})");
    damaged = Call({"--data", folder.string()});
    EXPECT_EQ(damaged.code, 2);
    EXPECT_NE(damaged.err.find("count"), std::string::npos);
    std::filesystem::remove_all(folder);
}
