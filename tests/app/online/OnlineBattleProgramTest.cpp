// Separate varnhold programs play room battles against each other through a real message server.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ChildProgram.h"
#include "support/NatsServerProcess.h"

namespace varnhold::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr const char* kToken = "s3cret-token-for-the-test";
// Both programs of a room battle run at the same multiple of real time; battle time counts the absences.
constexpr int kSpeed = 10;
constexpr auto kProgramLimit = 120s;

class OnlineBattleProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (NatsServerProcess::FindBinary().empty()) GTEST_SKIP() << "nats-server is not installed";
        std::string error;
        ASSERT_TRUE(server.Start(error, {"--auth", kToken})) << error;
        folder = std::filesystem::temp_directory_path() /
                 ("varnhold-online-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        programs.clear();  // killed, if still running
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // One program with a config folder of its own and the login in its environment only.
    ChildProgram& Launch(const std::string& name, int seed, std::vector<std::string> extra = {},
                         int speed = kSpeed) {
        std::vector<std::string> args = {VARNHOLD_BINARY, "battle",
                                         "--type",        "pvp",
                                         "--server",      server.Url(),
                                         "--headless",    "--autoplay",
                                         "--speed",       std::to_string(speed),
                                         "--seed",        std::to_string(seed),
                                         "--data",        VARNHOLD_SOURCE_DATA_DIR};
        args.insert(args.end(), extra.begin(), extra.end());
        const std::filesystem::path config = folder / name;
        std::filesystem::create_directories(config);
        programs.push_back(std::make_unique<ChildProgram>(
            args, std::vector<std::string>{"XDG_CONFIG_HOME=" + config.string(),
                                           std::string("VARNHOLD_NATS_TOKEN=") + kToken}));
        std::string error;
        EXPECT_TRUE(programs.back()->Start(error)) << error;
        return *programs.back();
    }

    // The program's JSON line once it ended with exit code 0; a null value otherwise.
    static json Result(ChildProgram& program) {
        const std::optional<int> code = program.WaitForExit(kProgramLimit);
        EXPECT_EQ(code, 0) << program.Err();
        if (code != 0) return {};
        return json::parse(program.LastLine(), nullptr, false);
    }

    // A waits in its room before B looks, as two players pressing play one after the other.
    std::pair<ChildProgram*, ChildProgram*> Pair(std::vector<std::string> secondExtra = {},
                                                 int speed = kSpeed) {
        ChildProgram& first = Launch("a", 1, {}, speed);
        EXPECT_TRUE(first.WaitForText("waiting for an opponent", 20s)) << first.Err();
        ChildProgram& second = Launch("b", 2, std::move(secondExtra), speed);
        return {&first, &second};
    }

    static void ExpectOneWinOneLoss(const json& a, const json& b) {
        ASSERT_TRUE(a.is_object() && b.is_object());
        EXPECT_EQ(a["type"], "pvp");
        EXPECT_EQ(b["type"], "pvp");
        EXPECT_EQ(a["room"], b["room"]);
        EXPECT_EQ(a["peer"].get<int>() + b["peer"].get<int>(), 3);
        EXPECT_NE(a["result"], b["result"]) << a << "\n" << b;
        EXPECT_EQ(a["ending"], b["ending"]);
    }

    NatsServerProcess server;
    std::filesystem::path folder;
    std::vector<std::unique_ptr<ChildProgram>> programs;
};

TEST_F(OnlineBattleProgram, TwoProgramsMeetThroughTheLadderPlayOneBattleAndAgreeOnItsResult) {
    auto [a, b] = Pair({"--verbose"});
    const json first = Result(*a);
    const json second = Result(*b);
    ExpectOneWinOneLoss(first, second);
    for (const json* line : {&first, &second}) {
        EXPECT_EQ((*line)["energy_spent"], 1);
        EXPECT_EQ((*line)["rejoins"], 0);
    }
    // Castle damage travels as values, and each side decides only once the other's last hits have come:
    // each side saw the other's castle as it was.
    EXPECT_EQ(first["self"]["castle_hp"], second["enemy"]["castle_hp"]) << first << "\n" << second;
    EXPECT_EQ(second["self"]["castle_hp"], first["enemy"]["castle_hp"]) << first << "\n" << second;
    // The login came from the environment and went nowhere else, not even into the verbose log.
    for (ChildProgram* program : {a, b}) {
        EXPECT_EQ(program->Err().find(kToken), std::string::npos);
        EXPECT_EQ(program->Out().find(kToken), std::string::npos);
    }
    EXPECT_NE(b->Err().find("with a token"), std::string::npos) << b->Err();
}

TEST_F(OnlineBattleProgram, OfThreeProgramsTwoArePairedAndTheThirdFightsTheBotAfterTheTimeOut) {
    auto [a, b] = Pair();
    for (ChildProgram* program : {a, b}) ASSERT_TRUE(program->WaitForText("room battle in room", 20s));
    ChildProgram& c = Launch("c", 3);
    const json third = Result(c);
    EXPECT_NE(c.Err().find("waiting for an opponent"), std::string::npos) << c.Err();
    ASSERT_TRUE(third.is_object()) << c.Err();
    EXPECT_EQ(third["type"], "pve");
    EXPECT_EQ(third["room"], "");
    EXPECT_EQ(third["energy_spent"], 1);
    EXPECT_EQ(third["energy"], 29);
    ExpectOneWinOneLoss(Result(*a), Result(*b));
}

TEST_F(OnlineBattleProgram, AKilledProgramsOpponentWinsByLeaveAfterTwentySecondsOfAbsence) {
    auto [a, b] = Pair();
    for (ChildProgram* program : {a, b}) ASSERT_TRUE(program->WaitForText("the battle began", 30s));
    std::this_thread::sleep_for(1s);
    const auto killed = std::chrono::steady_clock::now();
    a->Kill(SIGKILL);
    const json survivor = Result(*b);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count();
    ASSERT_TRUE(survivor.is_object());
    EXPECT_EQ(survivor["result"], "win");
    EXPECT_EQ(survivor["ending"], "leave");
    EXPECT_EQ(survivor["coins"], 100);
    EXPECT_EQ(survivor["gems"], 1);
    EXPECT_GE(waited, 20.0 / kSpeed);  // the waiting window's 20 s, in battle time
    EXPECT_LT(waited, 60.0 / kSpeed);
}

TEST_F(OnlineBattleProgram, AProgramWhoseConnectionDropsRejoinsRebuildsTheOpponentAndFinishes) {
    auto [a, b] = Pair({"--drop-at", "20", "--drop-for", "5", "--verbose"});
    const json first = Result(*a);
    const json second = Result(*b);
    ExpectOneWinOneLoss(first, second);
    EXPECT_EQ(second["rejoins"], 1);
    EXPECT_GT(second["mirrors_rebuilt"], 0);  // twenty seconds in, the opponent has units on the field
    const std::string& log = b->Err();
    EXPECT_NE(log.find("The connection to the room service was lost"), std::string::npos);
    EXPECT_NE(log.find("Cannot connect to the room service: the network is cut"), std::string::npos);
    EXPECT_NE(log.find("\nJoin\n"), std::string::npos) << log;
    // Every mirror and both heartbeats were found again.
    EXPECT_EQ(log.find("UnitFactory.ReconnectEnemy"), std::string::npos);
    EXPECT_EQ(log.find("no heartbeat with view"), std::string::npos);
}

TEST_F(OnlineBattleProgram, AServerRestartMidBattleIsSurvivedByBothOrEndsBothByLeaveNeverAHang) {
    constexpr int kSlower = 5;  // the restart must fit in the waiting window's 20 s of battle time
    auto [a, b] = Pair({}, kSlower);
    for (ChildProgram* program : {a, b}) ASSERT_TRUE(program->WaitForText("the battle began", 30s));
    std::this_thread::sleep_for(2s);
    server.Stop();
    std::this_thread::sleep_for(500ms);
    std::string error;
    ASSERT_TRUE(server.Start(error, {"--auth", kToken})) << error;
    const json first = Result(*a);
    const json second = Result(*b);
    ASSERT_TRUE(first.is_object() && second.is_object());
    if (first["ending"] == "leave" && second["ending"] == "leave") return;
    ExpectOneWinOneLoss(first, second);
    EXPECT_EQ(first["rejoins"], 1);
    EXPECT_EQ(second["rejoins"], 1);
}

}  // namespace
}  // namespace varnhold::testing
