/*
 * Checks the typed key-value store PlayerPrefs, first purely in memory and then against a real
 * file in a temporary folder. The file tests follow one pattern: prepare what is on disk,
 * construct a store, which loads at once, then change values and call Save, and finally read the
 * bytes or open a second store to see what was kept. Failures are judged by three things together:
 * the return value, a single error line in the shared log, and the state of the files afterwards.
 * The temporary file beside the target, ending in .tmp, and the damaged copy, ending in .bad, are
 * part of the checked behaviour.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "platform/log/LogSink.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;
using varnhold::platform::LogLevel;
using varnhold::platform::LogSink;
using varnhold::platform::PlayerPrefs;

namespace {

// Binary mode keeps the bytes as they are, so contents can be compared exactly. A file that cannot
// be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces whatever the file held. It does not create the parent folder, and a failed open goes
// unnoticed here, so tests create the folder first where it is needed.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Gives each test its own temporary folder and an empty log. A PlayerPrefs built in a test takes a
// pointer to that log, so lines from several stores in one test add up there.
class PlayerPrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, which is why the pattern is a modifiable
        // string and is read back afterwards as the folder's name.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The varnhold subfolder is only named, not created, so a test decides whether it exists,
        // is missing or is blocked by something else.
        file = folder / "varnhold" / "prefs.json";
    }
    void TearDown() override {
        std::error_code ec;
        // Rights come back first, because a test that stops early may leave the subfolder
        // read-only and its entries could then not be deleted. The error code is ignored, as the
        // subfolder need not exist.
        fs::permissions(folder / "varnhold", fs::perms::owner_all, ec);
        fs::remove_all(folder, ec);
    }
    // A saved file holding a = 1 and name = "old".
    std::string SaveOldFile() {
        PlayerPrefs prefs(file, &log);
        prefs.SetInt("a", 1);
        prefs.SetString("name", "old");
        EXPECT_TRUE(prefs.Save());
        // Clearing here lets a later ExpectOneError count only the lines of the step under test.
        log.Clear();
        return ReadFile(file);
    }
    void ExpectOneError(const std::string& fragment) {
        // Exactly one line is required, so calling this twice in a row checks two fragments of the
        // same message. The ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(fragment), std::string::npos) << log.Lines()[0].text;
    }

    fs::path folder;
    fs::path file;
    LogSink log;
};

}  // namespace

TEST(PlayerPrefsMemory, KeepsTypedValuesAndWritesNothing) {
    // Built without a path, the store has no file behind it, and Save still reports success.
    PlayerPrefs prefs;
    prefs.SetInt("coins", 5);
    prefs.SetFloat("Music", 1.0f);
    prefs.SetString("name", "Ada");
    EXPECT_TRUE(prefs.HasKey("coins"));
    EXPECT_FALSE(prefs.HasKey("gems"));
    EXPECT_EQ(prefs.GetInt("coins"), 5);
    EXPECT_EQ(prefs.GetFloat("Music"), 1.0f);
    EXPECT_EQ(prefs.GetString("name"), "Ada");
    // Another type under the key reads as the default: the store is typed.
    EXPECT_EQ(prefs.GetInt("name", -1), -1);
    EXPECT_EQ(prefs.GetInt("Music", -1), -1);
    EXPECT_EQ(prefs.GetFloat("coins", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetString("coins", "none"), "none");
    EXPECT_EQ(prefs.GetInt("gems", 7), 7);
    prefs.SetString("coins", "many");  // a new type replaces the old value
    EXPECT_EQ(prefs.GetInt("coins", -1), -1);
    EXPECT_TRUE(prefs.Save());
    prefs.DeleteKey("coins");
    EXPECT_FALSE(prefs.HasKey("coins"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("name"));
}

TEST_F(PlayerPrefsFile, MissingFileStartsEmptyAndSilently) {
    PlayerPrefs prefs(file, &log);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(prefs.LoadProblem().empty());
    // Loading must not create the file; only a save does.
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(PlayerPrefsFile, TypedValuesRoundTripThroughTheFile) {
    {
        PlayerPrefs prefs(file, &log);
        prefs.SetInt("int", 5);
        prefs.SetInt("min", std::numeric_limits<int32_t>::min());
        prefs.SetFloat("one", 1.0f);
        prefs.SetFloat("tenth", 0.1f);
        // JSON has no number for infinity or NaN, so these two check that the file format carries
        // them in some other way.
        prefs.SetFloat("inf", -std::numeric_limits<float>::infinity());
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetString("text", "Сonnect \"quoted\"\n");
        prefs.SetString("empty", "");
        ASSERT_TRUE(prefs.Save());  // also creates the missing folder
    }
    EXPECT_FALSE(fs::exists(fs::path(file.string() + ".tmp")));
    // The first store is gone by now, so values can reach this one only through the file. Most
    // defaults below differ from the stored value, so a lost key cannot pass for a good read.
    PlayerPrefs prefs(file, &log);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(prefs.GetInt("int"), 5);
    EXPECT_EQ(prefs.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(prefs.GetFloat("one", -1.0f), 1.0f);
    EXPECT_EQ(prefs.GetInt("one", -1), -1);  // a float 1.0 stays a float
    EXPECT_EQ(prefs.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    // NaN is unequal even to itself, so an equality check would fail here on a correct value.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan")));
    EXPECT_EQ(prefs.GetString("text"), "Сonnect \"quoted\"\n");
    EXPECT_TRUE(prefs.HasKey("empty"));
    EXPECT_EQ(prefs.GetString("empty", "x"), "");
}

TEST_F(PlayerPrefsFile, DamagedFileIsSetAsideWithOneErrorLine) {
    struct Case {
        const char* contents;
        const char* problem;
    };
    // The early cases fail as JSON or at the top level, the later ones on the entry under "a".
    // 3000000000 is above the int32 limit of 2147483647. 1e400 is too large even for a double,
    // while 1e300 fits a double but not a float, hence the different messages. The last case has a
    // valid "ok" entry, which must be dropped with the rest: a damaged file is not loaded in part.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"a\": {\"int\": 5}", "not valid JSON"},
        {"{\"a\": {\"int\": 5}, \"a\": {\"int\": 6}}", "\"a\" is written twice"},
        {"{\"a\": {\"float\": 1e400}}", "out of range"},
        {"[1, 2]", "not a JSON object"},
        {"{\"a\": 5}", "\"a\""},
        {"{\"a\": {\"int\": 1.5}}", "\"a\""},
        {"{\"a\": {\"int\": 3000000000}}", "\"a\""},
        {"{\"a\": {\"int\": 5, \"float\": 1.0}}", "\"a\""},
        {"{\"a\": {\"string\": 3}}", "\"a\""},
        {"{\"a\": {\"float\": null}}", "\"a\""},
        {"{\"a\": {\"float\": 1e300}}", "\"a\""},
        {"{\"ok\": {\"int\": 1}, \"a\": {\"bool\": true}}", "\"a\""},
    };
    const fs::path bad = file.string() + ".bad";
    fs::create_directories(file.parent_path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contents);
        log.Clear();
        WriteFile(file, c.contents);
        // An older .bad file is put in the way on purpose, since setting the new one aside has to
        // replace it.
        WriteFile(bad, "an older damaged file");
        PlayerPrefs prefs(file, &log);
        EXPECT_FALSE(prefs.HasKey("ok"));
        EXPECT_FALSE(prefs.HasKey("a"));
        ExpectOneError(file.string());
        ExpectOneError(c.problem);
        // The same line is kept for the player, who is told once on stderr.
        EXPECT_EQ(prefs.LoadProblem(), log.Lines().back().text);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ReadFile(bad), c.contents);
    }
    // The game goes on with defaults and its next save is sound.
    PlayerPrefs prefs(file, &log);
    prefs.SetInt("a", 2);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(PlayerPrefs(file, &log).GetInt("a"), 2);
}

TEST_F(PlayerPrefsFile, UnreadablePathIsReportedAndLeftAlone) {
    // create_directories makes the last part of the path a folder too, so the path exists but
    // cannot be read as a file. Unlike a damaged file, it must not be renamed.
    fs::create_directories(file);  // a folder where the file should be
    PlayerPrefs prefs(file, &log);
    ExpectOneError(file.string());
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(PlayerPrefsFile, SaveInterruptedBeforeTheRenameLeavesTheOldValues) {
    SaveOldFile();
    // What a crash in the middle of writing leaves behind.
    WriteFile(file.string() + ".tmp", "{\n  \"a\": {\"in");
    // The cut-off text in the .tmp file is not valid JSON, so an empty log here shows that loading
    // does not look at it.
    PlayerPrefs prefs(file, &log);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(prefs.GetInt("a"), 1);
    EXPECT_EQ(prefs.GetString("name"), "old");
    prefs.SetInt("a", 3);
    ASSERT_TRUE(prefs.Save());  // the stale temp file is simply overwritten
    EXPECT_EQ(PlayerPrefs(file, &log).GetInt("a"), 3);
}

TEST_F(PlayerPrefsFile, WriteFailingHalfwayKeepsTheOldFile) {
    std::string old = SaveOldFile();
    PlayerPrefs prefs(file, &log);
    prefs.SetInt("a", 2);
    prefs.SetString("name", std::string(10000, 'n'));
    // Takes the place of the real write step: it puts half the text into the open file and then
    // reports failure, much like a disk that fills up. The odd cast only silences the warning
    // about an unused result.
    prefs.SetWriter([](int fd, std::string_view text) {
        (void)!::write(fd, text.data(), text.size() / 2);
        return false;
    });
    EXPECT_FALSE(prefs.Save());
    ExpectOneError(file.string() + ".tmp");
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));

    // A null writer brings back the normal one. The failed save did not lose the values in memory,
    // so the same store can simply save again.
    prefs.SetWriter(nullptr);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(PlayerPrefs(file, &log).GetInt("a"), 2);
}

TEST_F(PlayerPrefsFile, UnwritableFolderFailsTheSaveAndKeepsTheOldFile) {
    std::string old = SaveOldFile();
    PlayerPrefs prefs(file, &log);
    prefs.SetInt("a", 2);

    // The temp file cannot be created (its name is taken by a folder); that folder is not ours to remove.
    fs::path temp = file.string() + ".tmp";
    // A folder of that name blocks opening the temp file for root as well, so this half of the
    // test runs for any user.
    fs::create_directory(temp);
    EXPECT_FALSE(prefs.Save());
    ExpectOneError(temp.string());
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_TRUE(fs::is_directory(temp));
    fs::remove(temp);

    if (geteuid() != 0) {  // permissions do not stop root
        log.Clear();
        // Read and execute rights still let the old file be read, but without write permission no
        // new entry can be made in the folder.
        fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(prefs.Save());
        ExpectOneError(file.parent_path().string());
        EXPECT_EQ(ReadFile(file), old);
        fs::permissions(file.parent_path(), fs::perms::owner_all);
    }
}

TEST_F(PlayerPrefsFile, FolderThatCannotBeCreatedFailsTheSave) {
    // With a plain file in its place, the folder can be neither opened nor created. The log is not
    // cleared between loading and saving, so the two together may produce only one line.
    WriteFile(folder / "varnhold", "a file where the folder should be");
    PlayerPrefs prefs(file, &log);
    prefs.SetInt("a", 2);
    EXPECT_FALSE(prefs.Save());
    ExpectOneError((folder / "varnhold").string());
}

TEST(PlayerPrefsDefaultFile, FollowsTheConfigFolderConvention) {
    // Puts an environment variable back when the test ends, since the environment is shared by the
    // whole process. The optional tells an unset variable from an empty one, and the value is
    // copied because setenv may invalidate the pointer from getenv.
    struct SavedVariable {
        const char* name;
        std::optional<std::string> value;
        explicit SavedVariable(const char* n) : name(n) {
            if (const char* v = std::getenv(n)) value = v;
        }
        ~SavedVariable() { value ? setenv(name, value->c_str(), 1) : unsetenv(name); }
    } xdg("XDG_CONFIG_HOME"), home("HOME");

    setenv("HOME", "/home/player", 1);
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(PlayerPrefs::DefaultFile(), fs::path("/cfg/varnhold/prefs.json"));
    setenv("XDG_CONFIG_HOME", "relative/cfg", 1);  // only an absolute folder counts
    EXPECT_EQ(PlayerPrefs::DefaultFile(), fs::path("/home/player/.config/varnhold/prefs.json"));
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(PlayerPrefs::DefaultFile(), fs::path("/home/player/.config/varnhold/prefs.json"));
}
