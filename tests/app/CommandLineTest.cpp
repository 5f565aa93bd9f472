#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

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

// The shipped text of `file` with its first `from` replaced by `to`.
std::string ShippedWith(const std::string& file, const std::string& from, const std::string& to) {
    std::ifstream in(std::filesystem::path(VARNHOLD_SOURCE_DATA_DIR) / file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from << " is not in " << file;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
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

    // Each message names the file, the entry and the field.
    struct Case {
        std::string file, from, to;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"audio.json",
         R"("Win": {"channel": "UI")",
         R"("Win": {"channel": 7)",
         {"audio.json", "Win", "channel"}},
        {"battle_scene.json",
         R"("battleTime": 180)",
         R"("battleTime": "long")",
         {"battle_scene.json", "clock", "battleTime"}},
    };
    for (const Case& c : cases) {
        folder = DamagedCopy(c.file, ShippedWith(c.file, c.from, c.to));
        damaged = Call({"--data", folder.string()});
        EXPECT_EQ(damaged.code, 2) << c.file;
        for (const std::string& word : c.named)
            EXPECT_NE(damaged.err.find(word), std::string::npos) << c.file << ": " << damaged.err;
    }
    std::filesystem::remove_all(folder);
}
