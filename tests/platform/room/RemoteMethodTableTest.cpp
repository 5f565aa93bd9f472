/*
 * Tests how a remote call finds its receiver by method name and exact argument types. Callables
 * are registered first, and their parameter lists become the signatures; Dispatch then either runs
 * the one overload that fits and returns true, or runs nothing, returns false and logs a single
 * error. The lambdas change local or fixture variables, which is how a test sees what ran. The
 * later tests cover values passed through, refused duplicates and a receiver that empties the
 * table during its own call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/LogSink.h"
#include "platform/room/RemoteMethodTable.h"

namespace varnhold::platform {
namespace {

// The view id does not affect which overload is picked in these tests; a distinct one is passed
// where the log text is searched for it.
RemoteCall Call(std::string method, std::vector<RemoteArg> args, int32_t viewId = 1001) {
    return RemoteCall{viewId, std::move(method), std::move(args), 2};
}

// One method with the overloads the battle's receivers use, each leaving its mark.
class OverloadFixture : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so the table starts with exactly these five
    // overloads and an empty log.
    void SetUp() override {
        table.Register("RPCFindTarget", [this](int32_t id) { hit = "int:" + std::to_string(id); });
        table.Register("RPCFindTarget",
                       [this](float f) { hit = "float:" + std::to_string(static_cast<int>(f)); });
        // The bool is added as 0 or 1, so the mark depends on both arguments: 7 and true give 8.
        table.Register("RPCFindTarget",
                       [this](int32_t id, bool b) { hit = "int,bool:" + std::to_string(id + b); });
        // An array counts as one argument. An empty one therefore still comes here with size 0 and
        // not to the overload without parameters.
        table.Register("RPCFindTarget", [this](const std::vector<int32_t>& ids) {
            hit = "array:" + std::to_string(ids.size());
        });
        table.Register("RPCFindTarget", [this] { hit = "none"; });
    }
    RemoteMethodTable table;
    LogSink log;
    std::string hit;
};

TEST_F(OverloadFixture, PicksTheOverloadWhoseParametersMatchExactly) {
    struct Case {
        std::vector<RemoteArg> args;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{int32_t{7}}, "int:7"},
        {{7.0f}, "float:7"},
        {{int32_t{7}, true}, "int,bool:8"},
        {{std::vector<int32_t>{1, 2, 3}}, "array:3"},
        {{std::vector<int32_t>{}}, "array:0"},
        {{}, "none"},
    };
    for (const auto& c : cases) {
        // Without this, a dispatch that ran nothing could pass on the mark of the case before.
        hit.clear();
        EXPECT_TRUE(table.Dispatch(Call("RPCFindTarget", c.args), &log)) << c.expected;
        EXPECT_EQ(hit, c.expected);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(OverloadFixture, WrongArgumentTypesAreDroppedWithOneLogLine) {
    const std::vector<std::vector<RemoteArg>> wrong = {
        {true},                          // bool is not int
        {int32_t{1}, int32_t{2}},        // (int, int) is not (int, bool)
        {true, int32_t{1}},              // order matters
        {int32_t{1}, true, int32_t{3}},  // too many
        {std::string("7")},
        {Vector3{1, 2, 3}},
    };
    for (const auto& args : wrong) {
        log.Clear();
        hit.clear();
        EXPECT_FALSE(table.Dispatch(Call("RPCFindTarget", args, 2005), &log));
        EXPECT_TRUE(hit.empty());
        // Must stop the test on a wrong count, since Lines()[0] below would read past the end of
        // an empty log.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("RPCFindTarget"), std::string::npos);
        EXPECT_NE(log.Lines()[0].text.find("2005"), std::string::npos);
    }
}

TEST_F(OverloadFixture, UnknownMethodIsDroppedWithOneLogLine) {
    EXPECT_FALSE(table.Dispatch(Call("RPCNoSuch", {int32_t{1}}, 3001), &log));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("RPCNoSuch"));
    EXPECT_TRUE(log.Contains("3001"));
    EXPECT_TRUE(log.Contains("no such method"));
}

TEST(RemoteMethodTable, PassesArgumentValuesThrough) {
    RemoteMethodTable table;
    std::string name;
    Vector3 position;
    int32_t level = 0;
    table.Register("SpawnEnemyUnit", std::function<void(int32_t, std::string, Vector3, int32_t)>(
                                         [&](int32_t, std::string n, Vector3 p, int32_t lvl) {
                                             name = n;
                                             position = p;
                                             level = lvl;
                                         }));
    // A null log is accepted here, so a caller without a log can still dispatch.
    EXPECT_TRUE(table.Dispatch(
        Call("SpawnEnemyUnit", {int32_t{1001}, std::string("Knight"), Vector3{1.5f, -4, 0}, int32_t{3}}),
        nullptr));
    EXPECT_EQ(name, "Knight");
    EXPECT_FLOAT_EQ(position.x, 1.5f);
    EXPECT_FLOAT_EQ(position.y, -4.0f);
    EXPECT_EQ(level, 3);
}

TEST(RemoteMethodTable, SecondRegistrationOfTheSameSignatureIsRefusedAndTheFirstStays) {
    RemoteMethodTable table;
    int first = 0, second = 0;
    EXPECT_TRUE(table.Register("RPCGetDamage", [&](int32_t) { ++first; }));
    // Duplicates are judged by name and parameter types together. The refused lambda is not
    // stored, so the int and float versions make a count of 2.
    EXPECT_FALSE(table.Register("RPCGetDamage", [&](int32_t) { ++second; }));
    EXPECT_TRUE(table.Register("RPCGetDamage", [&](float) { ++second; }));  // another overload is fine
    table.Dispatch(Call("RPCGetDamage", {int32_t{5}}), nullptr);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(table.OverloadCount("RPCGetDamage"), 2u);
}

TEST(RemoteMethodTable, ReceiverMayRemoveItsOwnMethodWhileRunning) {
    RemoteMethodTable table;
    int calls = 0;
    table.Register("RPCClearTarget", [&] {
        // The lambda goes on to use its captures after this, so Dispatch must keep the callable
        // alive until it returns. Otherwise the next Register and ++calls would work through freed
        // memory.
        table.Clear();  // frees the overload being run
        table.Register("Other", [](int32_t) {});
        ++calls;
    });
    EXPECT_TRUE(table.Dispatch(Call("RPCClearTarget", {}), nullptr));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(table.Has("RPCClearTarget"));
}

}  // namespace
}  // namespace varnhold::platform
