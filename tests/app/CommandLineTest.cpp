/*
 * Calls the command line entry point inside the test process and checks three things: the exit
 * code, what went to the output stream and what went to the error stream. Code 0 stands for a
 * finished request, 1 for a room server that cannot be reached, and 2 for refused arguments, bad
 * data or a missing display. Most tests read the shipped data folder, while the damage tests work
 * on a temporary copy with one file rewritten. Some tests change process-wide state, namely
 * environment variables and the captured stderr, and must put it back before they can return
 * early.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "scenes/SceneAssets.h"

using varnhold::CommandLine;

namespace {
// What one run left behind. The texts are copies, so they outlive the streams the run wrote to.
struct Outcome {
    int code;
    std::string out, err;
};
// Each call gets fresh streams, so nothing from an earlier run can satisfy a later check. The
// engine's log bypasses these streams and has to be captured separately.
Outcome Call(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = CommandLine::Run(args, out, err);
    return {code, out.str(), err.str()};
}

// A copy of the shipped data with one file replaced.
std::filesystem::path DamagedCopy(const std::string& file, const std::string& text) {
    // The process id keeps test programs running side by side out of each other's folder. Within
    // one process the path is the same on every call, so a new copy replaces the one returned
    // before.
    auto folder = std::filesystem::temp_directory_path() / ("varnhold-data-" + std::to_string(::getpid()));
    // The recursive copy below reports an error when a target file already exists, so whatever an
    // earlier call left must go first.
    std::filesystem::remove_all(folder);
    std::filesystem::copy(VARNHOLD_SOURCE_DATA_DIR, folder, std::filesystem::copy_options::recursive);
    // Opening the stream empties the file, so `text` becomes its whole content. The temporary
    // stream closes at the end of this statement, which puts the text on disk before the program
    // reads it.
    std::ofstream(folder / file) << text;
    return folder;
}

// The shipped text of `file` with its first `from` replaced by `to`.
std::string ShippedWith(const std::string& file, const std::string& from, const std::string& to) {
    std::ifstream in(std::filesystem::path(VARNHOLD_SOURCE_DATA_DIR) / file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = text.find(from);
    // A non-fatal check, because the ASSERT macros return without a value and cannot be used in a
    // function that returns one. If `from` is gone from the shipped file, the test is marked
    // failed and the text comes back unchanged.
    EXPECT_NE(at, std::string::npos) << from << " is not in " << file;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Reads the battle length from the shipped scene, so the expected duration follows the data when
// it is retuned. A failed load marks the test as failed and gives 0 instead of reading through a
// null pointer.
int ShippedBattleTime() {
    auto loaded = varnhold::SceneAssets::Load(VARNHOLD_SOURCE_DATA_DIR);
    EXPECT_TRUE(loaded.assets) << loaded.error;
    return loaded.assets ? loaded.assets->battleScene.battleTime : 0;
}
}  // namespace

TEST(CommandLine, VersionHelpAndUnknownFlags) {
    EXPECT_EQ(Call({"--version"}).code, 0);
    EXPECT_NE(Call({"--version"}).out.find(VARNHOLD_VERSION), std::string::npos);
    Outcome help = Call({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--data"), std::string::npos);
    Outcome unknown = Call({"--frobnicate"});
    // An unknown flag is an error, so its usage text goes to the error stream, whereas the
    // requested help above goes to the output stream.
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("--data"), std::string::npos);  // usage follows the complaint
}

TEST(CommandLine, RefusedRequestsStopWithExitCodeTwoAndSayWhy) {
    // `said` is a fragment that the error text must contain. Some cases give only the flag's name
    // and leave the wording free; the longer ones pin the wording too.
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    // Every case needs at least one argument, since the failure message below prints args[0].
    // Limits are tried just outside their range: 18446744073709551616 is one more than the largest
    // 64-bit unsigned seed, and 99999999999 is far above the frame limit of 2147483647.
    const Case cases[] = {
        {{"battle", "--type", "pvp", "--headless"}, "--type"},
        {{"battle", "--headless", "--speed", "0"}, "--speed"},
        {{"battle", "--headless", "--speed", "1e-13"},
         "--speed: must be a number from 0.001 to 10000, not 1e-13"},
        {{"battle", "--speed", "1e300"}, "--speed: must be a number from 0.001 to 10000, not 1e300"},
        {{"--frames", "0"}, "--frames: must be a whole number from 1 to 2147483647, not 0"},
        {{"--frames", "99999999999"}, "--frames: must be a whole number from 1 to 2147483647"},
        {{"battle", "--headless", "--screenshot", "shot.png", "--frames", "3"}, "--screenshot"},
        {{"simulate"}, "--battles"},
        {{"simulate", "--battles", "0"}, "--battles"},
        {{"simulate", "--battles", "2", "--jobs", "-1"}, "--jobs"},
        {{"simulate", "--battles", "1000000000"}, "--battles"},
        {{"simulate", "--battles", "2", "--jobs", "100000"}, "--jobs"},
        {{"simulate", "--battles", "2", "--self", "lazy"}, "--self"},
        {{"battle", "--window-size", "1080"}, "WIDTHxHEIGHT"},
        {{"battle", "--window-size", "20x9000"}, "WIDTHxHEIGHT"},
        {{"battle", "--headless", "--window-size", "1080x1920"}, "--window-size"},
        // The last battle's seed would wrap round to 0.
        {{"simulate", "--battles", "2", "--seed", "18446744073709551615"}, "at most 18446744073709551614"},
        {{"battle", "--headless", "--seed", "-4"}, "--seed"},
        {{"battle", "--headless", "--seed", "18446744073709551616"}, "--seed"},
        {{"battle", "--battles", "2"}, "--battles"},
        {{"fight"}, "fight"},
        {{"screens"}, "OUT_DIR"},
        {{"screens", "shots", "--frames", "3"}, "do not go with screens"},
        {{"screens", "shots", "--screenshot", "shot.png"}, "do not go with screens"},
        {{"duel", "--seed", "1"}, "--headless"},
        {{"duel", "--headless", "--at", "5"}, "--at must follow --stall or --rejoin"},
        {{"duel", "--headless", "--stall", "2", "--at", "5"}, "--stall PEER needs --at S and --for D"},
        {{"duel", "--headless", "--rejoin", "3", "--at", "5"}, "--rejoin"},
        {{"duel", "--headless", "--loss", "1.5"}, "--loss"},
        {{"duel", "--headless", "--delay", "-1"}, "--delay"},
        // Room battles between programs: the server, the type and the fault switch need each other.
        {{"battle", "--headless", "--server", "nats://127.0.0.1:4222"}, "add --type pvp"},
        {{"battle", "--type", "pvp", "--headless", "--server", "nats://u:pw@127.0.0.1:4222"}, "--server"},
        {{"simulate", "--battles", "2", "--server", "nats://127.0.0.1:4222"}, "without a message server"},
        {{"duel", "--headless", "--server", "nats://127.0.0.1:4222"}, "without a message server"},
        {{"battle", "--type", "pvp", "--headless", "--server", "nats://127.0.0.1:4222", "--drop-at", "5"},
         "--drop-at S and --drop-for D go together"},
        {{"battle", "--headless", "--drop-at", "5", "--drop-for", "5"}, "headless room battle"},
    };
    for (const Case& c : cases) {
        Outcome run = Call(c.args);
        EXPECT_EQ(run.code, 2) << c.args[0] << " " << c.said;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // In fixed notation the largest double starts with these digits, so a message that printed
        // it as a limit would run to hundreds of characters. The readable range, 0.001 to 10000,
        // is expected instead.
        EXPECT_EQ(run.err.find("17976931348623157"), std::string::npos) << "the largest double, spelt out";
        // A refused request leaves the output stream empty, so a reader of the results never has
        // to tell a complaint from a result line.
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST(CommandLine, ARoomBattleWhoseServerCannotBeReachedEndsWithExitCodeOneAndSaysWhere) {
    // The address is on this machine, at a port where a message server is not expected to listen,
    // so the test needs no outside network. The request itself is well formed, which is why the
    // code is 1 and not 2.
    Outcome run = Call({"battle", "--type", "pvp", "--server", "nats://127.0.0.1:1", "--headless", "--data",
                        VARNHOLD_SOURCE_DATA_DIR});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("Cannot connect to the room service: cannot connect to nats://127.0.0.1:1"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

// Who plays the player's side shows in the table's header and in what that side made.
TEST(CommandLine, SimulateLetsTheAutoplayerPlayWithoutTowersOrNobodyPlay) {
    // `builds` and `spawns` say whether the player's side should end with a mean above zero for
    // towers and for units. The no-towers player separates the two: it still makes units.
    struct Case {
        const char* self;
        bool builds, spawns;
    };
    for (const Case& c :
         {Case{"autoplay", true, true}, Case{"no-towers", false, true}, Case{"idle", false, false}}) {
        SCOPED_TRACE(c.self);
        // Two battles use the starting seed and the one after it. This start is therefore the
        // highest allowed for two: the second battle gets 18446744073709551615, and one more would
        // wrap to 0.
        Outcome run = Call({"simulate", "--battles", "2", "--seed", "18446744073709551614", "--self", c.self,
                            "--data", VARNHOLD_SOURCE_DATA_DIR});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(
            run.out.find(std::string("seeds 18446744073709551614..18446744073709551615, jobs 2, player ") +
                         c.self),
            std::string::npos)
            << run.out;
        // Reads the player's number from a table row. The value is taken from the 10 characters
        // that begin 22 after the start of the label, so labels of different length share one
        // column, and stod skips the padding. A row that is not found gives -1, which fails
        // wherever something should have been made.
        const auto own = [&run](const std::string& row) {
            const auto at = run.out.find(row);
            return at == std::string::npos ? -1.0 : std::stod(run.out.substr(at + 22, 10));
        };
        EXPECT_EQ(own("towers built (mean)") > 0, c.builds) << run.out;
        EXPECT_EQ(own("units (mean)") > 0, c.spawns) << run.out;
    }
}

// The headless battle's one line, seeded and autoplayed: every field there, and the fields agreeing with
// each other and with the battle's rules.
TEST(CommandLine, HeadlessBattlePrintsOneJsonLineOfTheResult) {
    for (bool autoplay : {false, true}) {
        SCOPED_TRACE(autoplay ? "autoplayed" : "idle");
        std::vector<std::string> args{"battle", "--headless", "--seed",
                                      "1",      "--data",     VARNHOLD_SOURCE_DATA_DIR};
        if (autoplay) args.push_back("--autoplay");
        Outcome run = Call(args);
        ASSERT_EQ(run.code, 0) << run.err;
        // Fatal, because the parsing below expects the output to be a single line.
        ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
        // With exceptions switched off, bad JSON gives a discarded value instead of a throw. That
        // value is not an object, so the next check stops the test and prints the raw output.
        const nlohmann::json line = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_TRUE(line.is_object()) << run.out;
        EXPECT_EQ(line["seed"], 1);
        EXPECT_EQ(line["type"], "pve");
        const bool won = line["result"] == "win";
        EXPECT_TRUE(won || line["result"] == "lose") << line["result"];
        // Coins and victory must agree in both directions: a win pays something and a loss pays
        // nothing.
        EXPECT_EQ(won, line["coins"].get<int>() > 0);
        EXPECT_GT(line["wall_seconds"].get<double>(), 0.0);
        const std::string ending = line["ending"];
        const double seconds = line["battle_seconds"];
        if (ending == "time") {
            // The clock passes zero and stops at -1, which adds one second to the configured time.
            // With a battle time of 180, anything from 180.9 to 181.1 seconds is accepted.
            EXPECT_NEAR(seconds, ShippedBattleTime() + 1.0, 0.1) << "the clock runs down to -1";
        } else {
            // A headless battle against the bot has just these two endings; any other word fails
            // here.
            EXPECT_EQ(ending, "castle");
        }
        for (const char* side : {"self", "enemy"}) {
            const nlohmann::json& s = line[side];
            for (const char* key : {"units", "towers", "merges", "castle_hp", "castle_max_hp"})
                EXPECT_TRUE(s[key].is_number_integer()) << side << "." << key;
            EXPECT_GT(s["castle_max_hp"].get<int>(), 0);
            EXPECT_LE(s["castle_hp"].get<int>(), s["castle_max_hp"].get<int>());
            EXPECT_GE(s["castle_hp"].get<int>(), 0);
            // Each merge takes two built towers (or earlier merges' results).
            EXPECT_LE(s["merges"].get<int>(), s["towers"].get<int>()) << side;
        }
        // A battle that ends by castle must have brought at least one castle to exactly 0. The
        // checks above already keep health from going below that.
        if (ending == "castle") {
            EXPECT_TRUE(line["self"]["castle_hp"] == 0 || line["enemy"]["castle_hp"] == 0);
        }
        EXPECT_GT(line["enemy"]["units"].get<int>(), 0) << "the bot plays either way";
        EXPECT_GT(line["enemy"]["towers"].get<int>(), 0);
        if (!autoplay) {
            EXPECT_EQ(line["self"]["units"], 0) << "an idle player makes nothing";
            EXPECT_EQ(line["self"]["towers"], 0);
            EXPECT_EQ(line["self"]["merges"], 0);
        } else {
            EXPECT_GT(line["self"]["units"].get<int>(), 0);
            EXPECT_GT(line["self"]["towers"].get<int>(), 0);
        }
    }
}

// The autoplayer follows the tutorial's steps; each step logs one line, in order, and the result line ends it.
TEST(CommandLine, TheTutorialBattlePlaysEveryStepInOrderThenPrintsItsLine) {
    // The engine's log echoes to the process's stderr.
    ::testing::internal::CaptureStderr();
    Outcome run = Call({"battle", "--type", "tutorial", "--headless", "--autoplay", "--verbose", "--seed", "1",
                        "--data", VARNHOLD_SOURCE_DATA_DIR});
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(run.code, 0) << run.err;
    // Holds the place of the last step found. Each search starts from there, so a step logged
    // ahead of its predecessor is not found and the order is checked along with the presence.
    size_t at = 0;
    for (int step = 1; step <= 6; ++step) {
        // The line break ends the name, so that "step1" could not match a longer number such as
        // "step10".
        const std::string name = "tutorial_battle_step" + std::to_string(step) + "\n";
        const size_t found = log.find(name, at);
        ASSERT_NE(found, std::string::npos) << name << " after the earlier steps in:\n" << log;
        EXPECT_EQ(log.find(name, found + 1), std::string::npos) << name << " twice";
        at = found;
    }
    // Together with the loop this fixes the tutorial at six steps; adding a step to it means
    // changing both places.
    EXPECT_EQ(log.find("tutorial_battle_step7"), std::string::npos);
    ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    const nlohmann::json line = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(line.is_object()) << run.out;
    EXPECT_EQ(line["type"], "tutorial");
    EXPECT_TRUE(line["ending"] == "castle" || line["ending"] == "time") << line["ending"];
}

// Each --at goes with the fault named before it; the two peers print a line each, again the same.
TEST(CommandLine, DuelPrintsOneLinePerPeerAndReplaysItsSeed) {
    // Read in order, peer 1 rejoins at 30, and peer 2 stalls at 60 for 4. Delay and loss are
    // switched on as well, so the replay check also covers a disturbed connection.
    const std::vector<std::string> args = {
        "duel", "--headless", "--seed", "2",     "--autoplay", "--rejoin", "1",  "--at",   "30",  "--stall",
        "2",    "--at",       "60",     "--for", "4",          "--delay",  "40", "--loss", "0.01"};
    const Outcome first = Call(args);
    ASSERT_EQ(first.code, 0) << first.err;
    // Cuts the wall time out of each peer's line, because real time differs between runs of the
    // same seed. For example, {"wall_seconds":0.8,"peer":1} becomes {,"peer":1}, which is no
    // longer JSON but is good enough to compare as text.
    const auto without = [](std::string text) {
        for (size_t at = text.find("\"wall_seconds\":"); at != std::string::npos;
             at = text.find("\"wall_seconds\":", at + 1))
            text.erase(at, text.find(',', at) - at);
        return text;
    };
    EXPECT_EQ(std::count(first.out.begin(), first.out.end(), '\n'), 2);
    EXPECT_NE(first.out.find("\"peer\":1"), std::string::npos);
    EXPECT_NE(first.out.find("\"peer\":2"), std::string::npos);
    // Runs the same duel a second time. All that remains after the cut must match character for
    // character, including the order of the two lines.
    EXPECT_EQ(without(Call(args).out), without(first.out));
}

TEST(CommandLine, MissingOrDamagedDataStopsWithExitCodeTwo) {
    Outcome missing = Call({"--data", "/nonexistent/folder"});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("/nonexistent/folder"), std::string::npos);

    // The text breaks off inside an array, so the file fails as JSON before any field of it can be
    // looked at.
    auto folder = DamagedCopy("catalogue.json", "{ \"towers\": [");
    Outcome damaged = Call({"--data", folder.string()});
    EXPECT_EQ(damaged.code, 2);
    EXPECT_NE(damaged.err.find("catalogue.json"), std::string::npos);

    // This one is well-formed JSON, but the gems product has no count, so the complaint has to
    // come from checking the fields.
    folder = DamagedCopy("purchases.json", R"({"products":[{"id":"gems","kind":"gems"}]})");
    damaged = Call({"--data", folder.string()});
    EXPECT_EQ(damaged.code, 2);
    EXPECT_NE(damaged.err.find("count"), std::string::npos);

    // Each message names the file, the entry and the field.
    struct Case {
        std::string file, from, to;
        std::vector<std::string> named;
    };
    // The first four cases give a field the wrong type. In the rest, replacing the first "{" puts
    // a new member at the very start of the document: either a number too large for a double, such
    // as 1e400, or a key that the file already has further down, which makes it a duplicate.
    const Case cases[] = {
        {"audio.json",
         R"("Win": {"channel": "UI")",
         R"("Win": {"channel": 7)",
         {"audio.json", "Win", "channel"}},
        {"battle_scene.json",
         R"("battleTime": 180)",
         R"("battleTime": "long")",
         {"battle_scene.json", "clock", "battleTime"}},
        {"menu_scene.json",
         R"("timeOutFindEnemy": 30)",
         R"("timeOutFindEnemy": "soon")",
         {"menu_scene.json", "settings", "timeOutFindEnemy"}},
        {"menu_scene.json",
         R"("name": "playButton",)",
         R"("name": "playButton", "active": "yes",)",
         {"menu_scene.json", "windows/WarWindow/playButton", "active"}},
        // Faults of the text itself, in every file.
        {"catalogue.json", "{", R"({"_note": 1e400, )", {"catalogue.json", "\"_note\" is out of range"}},
        {"audio.json", "{", R"({"clips": {}, )", {"audio.json", "\"clips\" is written twice"}},
        {"battle_scene.json", "{", R"({"ofset": 1, )", {"battle_scene.json", "\"ofset\" is written twice"}},
        {"purchases.json", "{", R"({"products": [], )", {"purchases.json", "\"products\" is written twice"}},
        {"tips.json", "{", R"({"Tips": [], )", {"tips.json", "\"Tips\" is written twice"}},
        {"menu_scene.json", "{", R"({"_note": -1e999, )", {"menu_scene.json", "\"_note\" is out of range"}},
    };
    for (const Case& c : cases) {
        // Each round starts again from the shipped files, so one damaged file is present at a time
        // and the message can only be about that one.
        folder = DamagedCopy(c.file, ShippedWith(c.file, c.from, c.to));
        damaged = Call({"--data", folder.string()});
        EXPECT_EQ(damaged.code, 2) << c.file;
        for (const std::string& word : c.named)
            EXPECT_NE(damaged.err.find(word), std::string::npos) << c.file << ": " << damaged.err;
    }
    std::filesystem::remove_all(folder);
}

namespace {
// Clears display variables for a scope and puts them back afterwards.
class NoDisplay {
public:
    // Each value is copied into a string before the variable is cleared, because the pointer from
    // getenv need not stay valid after that. A variable that was not set is saved as nullopt,
    // which keeps it apart from one set to an empty text.
    NoDisplay() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    // Runs on every way out of the scope, including a failed ASSERT. Variables that were not set
    // beforehand are skipped, so they are not brought back as empty ones.
    ~NoDisplay() {
        for (size_t i = 0; i < saved.size(); ++i)
            if (saved[i]) ::setenv(kNames[i], saved[i]->c_str(), 1);
    }

private:
    // The position in this list ties a name to its entry in `saved`, so both loops must go through
    // it in the same order.
    static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::optional<std::string>> saved;
};
}  // namespace

TEST(CommandLine, WithoutADisplayTheWindowStopsWithExitCodeTwoAndNamesHeadless) {
    // Must stay alive for the whole loop; its destructor gives later tests their display variables
    // back.
    NoDisplay none;
    // The three ways to ask for a window: the plain start, a battle without --headless, and the
    // screens walk. Each must fail with advice instead of a bare error.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--data", VARNHOLD_SOURCE_DATA_DIR},
          std::vector<std::string>{"battle", "--autoplay", "--data", VARNHOLD_SOURCE_DATA_DIR},
          std::vector<std::string>{"screens", std::filesystem::temp_directory_path().string(), "--data",
                                   VARNHOLD_SOURCE_DATA_DIR}}) {
        Outcome run = Call(args);
        EXPECT_EQ(run.code, 2) << args[0];
        EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    }
}

// The whole walk on the shipped menu, in SDL's display-less driver: every step lands and every picture is
// saved.
TEST(CommandLine, ScreensWalksTheMenuAndSavesAPictureOfEachWindow) {
    const char* was = std::getenv("SDL_VIDEODRIVER");
    // Copied before the variable is overwritten, since the pointer from getenv may no longer be
    // valid afterwards.
    const std::optional<std::string> previous = was ? std::optional<std::string>(was) : std::nullopt;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Neither "new" nor the folder above it is created here, so the program has to make the whole
    // path itself.
    const auto folder =
        std::filesystem::temp_directory_path() / ("varnhold-screens-" + std::to_string(::getpid())) / "new";
    Outcome run =
        Call({"screens", folder.string(), "--window-size", "270x480", "--data", VARNHOLD_SOURCE_DATA_DIR});
    // The driver is put back right after the run, ahead of the skip below, which returns from the
    // test.
    if (previous)
        setenv("SDL_VIDEODRIVER", previous->c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    // An SDL built without the dummy driver cannot open the window, which says nothing about the
    // walk, so the test is skipped. Any other failure still reaches the exit code check.
    if (run.code == 2 && run.err.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "no dummy video driver in this SDL: " << run.err;
    EXPECT_EQ(run.code, 0) << run.err;
    std::vector<std::string> listed;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // The program prints one path per saved picture. Only the file name is kept, because the
        // folder differs from run to run.
        listed.push_back(std::filesystem::path(line).filename().string());
        // A size above 1000 bytes rules out an empty or barely started file; it does not judge
        // what the picture shows.
        EXPECT_GT(std::filesystem::file_size(line), 1000u) << line;
    }
    // The whole list is compared, so a missing, extra or reordered picture fails. A new step in
    // the walk needs its name added here at the same position.
    EXPECT_EQ(listed, (std::vector<std::string>{"logo.png",
                                                "name_dialog_empty.png",
                                                "name_dialog.png",
                                                "terms_dialog.png",
                                                "war_window.png",
                                                "quit_dialog.png",
                                                "inventory.png",
                                                "inventory_place_selected.png",
                                                "tower_shop.png",
                                                "tower_shop_sell.png",
                                                "unit_tree.png",
                                                "confirm_dialog.png",
                                                "spin_wheel.png",
                                                "spin_turning.png",
                                                "spin_chest.png",
                                                "chest_opening.png",
                                                "chest_open.png",
                                                "spin_after.png",
                                                "settings_window.png",
                                                "sign_in_window.png",
                                                "save_progress_window.png",
                                                "shop.png",
                                                "shop_gems.png",
                                                "search_window.png",
                                                "tutorial_battle_step.png",
                                                "battle_level_up.png",
                                                "menu_tutorial_army.png",
                                                "menu_tutorial_learn_unit.png",
                                                "menu_tutorial_learn_button.png",
                                                "menu_tutorial_play.png",
                                                "shop_offer.png",
                                                "shop_offer_coins.png",
                                                "battle_start.png"}));
    // Removes the folder named after the process, one level above "new", so nothing of the run is
    // left in the temporary directory.
    std::filesystem::remove_all(folder.parent_path());
}
