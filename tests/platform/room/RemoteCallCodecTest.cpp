/*
 * Checks the byte form of remote calls in both directions: a call that is encoded and decoded must
 * come back the same, and damaged bytes must be refused with an error that names the cause. Valid
 * messages come from Encoded; tests that damage one cut off its length prefix, change the body and
 * let WithBody write a fitting prefix, so the decoder gets past the length and reaches the changed
 * field. SameArg and ExpectSameCall do the comparing. The fuzz test joins both directions by
 * encoding again whatever the decoder accepted.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "platform/room/RemoteCallCodec.h"

namespace varnhold::platform {
namespace {

// A failed encode is reported here but does not stop the test; the caller still gets whatever is
// in bytes.
std::vector<uint8_t> Encoded(const RemoteCall& call) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(RemoteCallCodec::Encode(call, bytes));
    return bytes;
}

// Bitwise for floats, so -0 and NaN payloads count as well.
bool SameArg(const RemoteArg& a, const RemoteArg& b) {
    // Has to come first: std::get below throws std::bad_variant_access when b holds another type
    // than a.
    if (a.index() != b.index()) return false;
    if (auto* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    if (auto* v = std::get_if<Vector3>(&a)) {
        const Vector3& w = std::get<Vector3>(b);
        return std::bit_cast<uint32_t>(v->x) == std::bit_cast<uint32_t>(w.x) &&
               std::bit_cast<uint32_t>(v->y) == std::bit_cast<uint32_t>(w.y) &&
               std::bit_cast<uint32_t>(v->z) == std::bit_cast<uint32_t>(w.z);
    }
    // Integers, bools, strings and int arrays have no values that compare oddly, so the variant's
    // own equality is enough.
    return a == b;
}

void ExpectSameCall(const RemoteCall& a, const RemoteCall& b) {
    EXPECT_EQ(a.viewId, b.viewId);
    EXPECT_EQ(a.senderActor, b.senderActor);
    EXPECT_EQ(a.method, b.method);
    // Leaves this function when the counts differ, because the loop would otherwise index past the
    // end of b.args. The calling test itself carries on.
    ASSERT_EQ(a.args.size(), b.args.size());
    for (size_t i = 0; i < a.args.size(); ++i) EXPECT_TRUE(SameArg(a.args[i], b.args[i])) << "argument " << i;
}

RemoteCall EveryType() {
    return RemoteCall{
        2003,
        "SpawnEnemyTower",
        {int32_t{-5}, 1.25f, std::string("Gr\xC3\xBCn tower"), true, false, Vector3{1, -2.5f, 3},
         std::vector<int32_t>{1001, -1, std::numeric_limits<int32_t>::max()}},
        2};
}

TEST(RemoteCallCodec, RoundTripsEveryArgumentType) {
    // Edge values of each type. The string with a zero byte inside needs its explicit length 3, as
    // construction from a plain C string would stop after the "a"; the codec in turn must store a
    // length and not rely on a terminator.
    const std::vector<RemoteArg> values = {
        int32_t{0},
        std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max(),
        -0.0f,
        std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::denorm_min(),
        std::string(),
        std::string("Knight"),
        std::string("a\0b", 3),
        true,
        false,
        Vector3{-1.5f, 0, 1e30f},
        std::vector<int32_t>{},
        std::vector<int32_t>{7, 8, 9},
    };
    for (const auto& value : values) {
        const RemoteCall call{1001, "RPC", {value}, 1};
        const auto result = RemoteCallCodec::Decode(Encoded(call));
        ASSERT_TRUE(result.call) << result.error;
        ExpectSameCall(*result.call, call);
    }
    // With all types in one call, each argument must end exactly where the next begins, and
    // consumed must cover the prefix as well as the body.
    const RemoteCall all = EveryType();
    const auto bytes = Encoded(all);
    const auto result = RemoteCallCodec::Decode(bytes);
    ASSERT_TRUE(result.call) << result.error;
    ExpectSameCall(*result.call, all);
    EXPECT_EQ(result.consumed, bytes.size());
}

TEST(RemoteCallCodec, WalksSeveralMessagesInOneBuffer) {
    std::vector<uint8_t> buffer;
    // Encode appends, so the second message lands right behind the first. The span is taken only
    // after both calls, since growing the vector could leave it pointing at freed memory.
    RemoteCallCodec::Encode({1001, "EnemyConnect", {}, 1}, buffer);
    RemoteCallCodec::Encode({1002, "SetEnemyName", {std::string("Maeli537")}, 1}, buffer);
    std::span<const uint8_t> rest(buffer);
    auto first = RemoteCallCodec::Decode(rest);
    ASSERT_TRUE(first.call);
    // consumed is what leads to the next message; a wrong value would make the second decode start
    // in the middle of one.
    rest = rest.subspan(first.consumed);
    auto second = RemoteCallCodec::Decode(rest);
    ASSERT_TRUE(second.call);
    EXPECT_EQ(second.call->method, "SetEnemyName");
    EXPECT_EQ(second.consumed, rest.size());
}

TEST(RemoteCallCodec, RejectsEveryTruncation) {
    const auto bytes = Encoded(EveryType());
    // Tries each cut from zero bytes to one short of the end. Lengths 0 to 3 end inside the length
    // prefix itself and must give the same kind of error.
    for (size_t length = 0; length < bytes.size(); ++length) {
        const auto result = RemoteCallCodec::Decode(std::span(bytes.data(), length));
        EXPECT_FALSE(result.call) << "length " << length;
        EXPECT_NE(result.error.find("truncated"), std::string::npos) << result.error;
    }
}

// A valid one-argument call with its body edited, the length prefix kept consistent.
std::vector<uint8_t> WithBody(std::vector<uint8_t> body) {
    std::vector<uint8_t> bytes;
    const auto size = static_cast<uint32_t>(body.size());
    // Lowest byte first: a body of 300 bytes (0x12C) gets the prefix 2C 01 00 00.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(size >> (8 * i)));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

TEST(RemoteCallCodec, RejectsGarbledInput) {
    auto body = Encoded({1001, "R", {true}, 1});
    body.erase(body.begin(), body.begin() + 4);
    // A bool takes one tag byte and one value byte, and the only argument stands at the end of the
    // body.
    const size_t tagAt = body.size() - 2, valueAt = body.size() - 1;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    auto edit = [&](size_t at, uint8_t value) {
        auto copy = body;
        copy[at] = value;
        return WithBody(copy);
    };
    auto extra = body;
    extra.push_back(0);
    std::vector<uint8_t> noMethod = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    // Read lowest byte first, the prefix claims 0x7FFFFFFF bytes while the buffer has 64 in total.
    // The expected error is about the limit, so that check must come before the one for missing
    // bytes.
    std::vector<uint8_t> huge = {0xFF, 0xFF, 0xFF, 0x7F};
    huge.resize(64);
    const std::vector<Case> cases = {
        {"unknown tag", edit(tagAt, 9), "unknown argument tag 9"},
        {"bool of 2", edit(valueAt, 2), "bad bool"},
        {"trailing byte", WithBody(extra), "after the last argument"},
        {"empty method", WithBody(noMethod), "empty method"},
        {"forged length", huge, "over the limit"},
    };
    for (const auto& c : cases) {
        const auto result = RemoteCallCodec::Decode(c.bytes);
        EXPECT_FALSE(result.call) << c.what;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.what << ": " << result.error;
    }
}

TEST(RemoteCallCodec, ForgedArrayCountAsksForNoHugeAllocation) {
    // An int array claiming 2^32-1 items in a 5-byte value.
    auto body = Encoded({1001, "R", {std::vector<int32_t>{}}, 1});
    body.erase(body.begin(), body.begin() + 4);
    // The empty array is the last argument, so the final four bytes are its item count. At four
    // bytes an item the forged count would ask for about 16 GiB, so it has to be held against the
    // bytes left before space is reserved.
    for (size_t i = body.size() - 4; i < body.size(); ++i) body[i] = 0xFF;
    const auto result = RemoteCallCodec::Decode(WithBody(body));
    EXPECT_FALSE(result.call);
    EXPECT_NE(result.error.find("truncated"), std::string::npos);
}

TEST(RemoteCallCodec, EncodeRefusesCallsOverTheLimitsAndLeavesTheBufferAlone) {
    // The 42 stands for earlier messages: a refused call must neither clear them nor leave half of
    // itself behind them.
    std::vector<uint8_t> out = {42};
    std::string error;
    RemoteCall tooMany{1, "R", std::vector<RemoteArg>(RemoteCallCodec::kMaxArgs + 1, int32_t{0}), 1};
    EXPECT_FALSE(RemoteCallCodec::Encode(tooMany, out, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(RemoteCallCodec::Encode({1, "", {}, 1}, out));
    // The string alone uses up the whole body limit, so the other fields push the body over it.
    EXPECT_FALSE(
        RemoteCallCodec::Encode({1, "R", {std::string(RemoteCallCodec::kMaxBodyBytes, 'x')}, 1}, out));
    EXPECT_EQ(out, std::vector<uint8_t>{42});
}

// Random bytes and random edits of valid messages: the decoder never crashes, and whatever it accepts is
// exactly what encoding the decoded call gives back.
TEST(RemoteCallCodec, FuzzedInputNeverCrashesAndAcceptedInputIsCanonical) {
    // The fixed seed gives the same inputs on each run, so a failure can be repeated.
    std::mt19937 random(20240611);
    const auto valid = Encoded(EveryType());
    size_t accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        std::vector<uint8_t> bytes;
        if (round % 2 == 0) {
            bytes.resize(random() % 80);
            for (auto& b : bytes) b = static_cast<uint8_t>(random());
            if (bytes.size() >= 4 && round % 4 == 0) {  // a plausible length, so bodies get parsed
                const auto length = static_cast<uint32_t>(bytes.size() - 4);
                for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(length >> (8 * i));
            }
        } else {
            bytes = valid;
            // Flips start at index 4 to leave the length prefix intact. Two flips can hit the same
            // bit and cancel out, which just leaves a valid message.
            for (int edits = 1 + random() % 3; edits > 0; --edits)
                bytes[4 + random() % (bytes.size() - 4)] ^= 1u << (random() % 8);
        }
        const auto result = RemoteCallCodec::Decode(bytes);
        if (!result.call) {
            EXPECT_FALSE(result.error.empty());
            continue;
        }
        ++accepted;
        std::vector<uint8_t> again;
        ASSERT_TRUE(RemoteCallCodec::Encode(*result.call, again));
        // Compares with the consumed part only, as bytes may follow the message. The form with
        // four iterators also fails when the lengths differ.
        EXPECT_TRUE(std::equal(again.begin(), again.end(), bytes.begin(), bytes.begin() + result.consumed));
    }
    EXPECT_GT(accepted, 0u);  // the edits do reach past validation, so the property is exercised
}

}  // namespace
}  // namespace varnhold::platform
