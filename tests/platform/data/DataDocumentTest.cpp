/*
 * Checks that bad data is refused with a message that leads to the exact spot. DataDocument turns
 * text or a file into a result that tests as true or false and carries either the parsed document
 * or an error. JsonEntryReader then takes typed values out of one parsed entry and reports into a
 * string owned by the caller. Messages start with the file name, followed by the path to the
 * object and the field.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/data/DataDocument.h"
#include "platform/data/JsonEntryReader.h"

namespace varnhold::platform {
namespace {

TEST(DataDocument, FaultsOfTheTextNameWhereTheyAre) {
    struct Case {
        const char* text;
        std::string error;
    };
    // 1e400 is beyond the largest double, about 1.8e308. The path names the object that holds the
    // field, and an index inside the field's own array stays with the field, as in "pos[1]" of
    // towers[1].
    const Case cases[] = {
        {R"({"clock": {"battleTime": 1e400}})",
         "f.json: clock: field \"battleTime\" is out of range (number overflow parsing '1e400')"},
        {R"({"towers": [{"id": 0}, {"id": 1, "pos": [0, -1e999]}]})",
         "f.json: towers[1]: field \"pos[1]\" is out of range (number overflow parsing '-1e999')"},
        {"1e400", "f.json: is out of range (number overflow parsing '1e400')"},
        {R"({"a": 1, "a": 2})", "f.json: field \"a\" is written twice in one object"},
        {R"({"towers": [{"id": 0}, {"id": 1, "name": "x", "id": 2}]})",
         "f.json: towers[1]: field \"id\" is written twice in one object"},
        {R"({"a": {"b": [[{}, {"k": 1, "k": 1}]]}})",
         "f.json: a.b[0][1]: field \"k\" is written twice in one object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DataDocument::Result parsed = DataDocument::Parse(c.text, "f.json");
        EXPECT_FALSE(parsed);
        EXPECT_EQ(parsed.error, c.error);
    }
    // In order: no text, an unclosed object, a trailing comma, a byte that is not valid UTF-8, and
    // a second value after the first.
    for (const char* text : {"", "{", "{\"a\": 1,}", "{\"a\": \"\xff\"}", "[1] 2"}) {
        SCOPED_TRACE(text);
        const DataDocument::Result parsed = DataDocument::Parse(text, "f.json");
        EXPECT_FALSE(parsed);
        // rfind from position 0 returns 0 only when the text starts with this prefix, so the
        // column and the parser's own wording stay open.
        EXPECT_EQ(parsed.error.rfind("f.json: is not valid JSON (parse error at line 1, column ", 0), 0u)
            << parsed.error;
    }
}

TEST(DataDocument, EqualKeysInDifferentObjectsAreFine) {
    const DataDocument::Result parsed = DataDocument::Parse(
        R"({"a": {"x": 1}, "b": {"x": 2}, "list": [{"x": 1}, {"x": 1}], "x": 1e-400})", "f.json");
    // Must stop the test on failure, since the lines below dereference the document.
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ((*parsed.document)["list"][1]["x"], 1);
    EXPECT_EQ((*parsed.document)["x"], 0.0);  // below the smallest double it is 0, which is a number
    EXPECT_EQ(parsed.fileName, "f.json");
}

TEST(DataDocument, AFileThatCannotBeReadNamesItsPath) {
    const DataDocument::Result missing = DataDocument::Load("/nonexistent/folder/tips.json");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, "tips.json: cannot be read from /nonexistent/folder/tips.json");
}

// Numbers of the file become floats only when they fit one.
TEST(JsonEntryReader, NumbersBeyondAFloatAreRefusedNotConverted) {
    // 1e39 and 1e300 fit a double but not a float, whose largest value is about 3.4e38. The inner
    // lists become arrays because they do not start with a string.
    const nlohmann::json entry = {
        {"far", 1e39}, {"point", {0, 1e300, 0}}, {"size", {1, -1e39}}, {"near", 3.5}};
    struct Case {
        const char* key;
        std::string error;
    };
    for (const Case& c : {Case{"far", "f.json: e: field \"far\" is out of range"},
                          Case{"point", "f.json: e: field \"point\" is out of range"},
                          Case{"size", "f.json: e: field \"size\" is out of range"},
                          Case{"near", "f.json: e: field \"near\" must be between 0 and 3"}}) {
        SCOPED_TRACE(c.key);
        std::string error;
        JsonEntryReader reader(entry, "f.json", error, "e");
        const std::string key = c.key;
        float number = 0.0f;
        Vector2 size;
        Vector3 point;
        // "far" and "near" both end in FloatBetween: 1e39 is reported as out of range before the
        // limits matter, while 3.5 fits a float and fails only the limit of 3.
        if (key == "point")
            reader.Vec3(key, point);
        else if (key == "size")
            reader.Vec2(key, size);
        else
            reader.FloatBetween(key, number, 0.0f, 3.0f);
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace varnhold::platform
