/*
 * Exercises Application: the version, the quit flag, reachability, opening addresses, and the
 * notices for pause and focus. OpenURL is driven in two ways: with a callback given to SetLauncher
 * that captures the argument list, and with the default launcher, which has to find xdg-open
 * through PATH. For the second way MakeTempFolder supplies a folder and PathOverride keeps it on
 * PATH until its scope ends. The LogSink is declared before the Application that receives its
 * address, so it is destroyed after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/log/LogSink.h"

namespace fs = std::filesystem;
using varnhold::platform::Application;
using varnhold::platform::LogSink;
using varnhold::platform::NetworkReachability;

namespace {

// Puts a folder of our own on PATH, alone or first, for the test's lifetime.
class PathOverride {
public:
    // Copies the old PATH before setenv, because the pointer from getenv may not survive the
    // change. When alone is false the folder goes in front, so its xdg-open wins while the
    // system's tools can still be found. With no old PATH no colon is added, since an empty entry
    // would mean the current directory.
    PathOverride(const fs::path& folder, bool alone) {
        if (const char* path = std::getenv("PATH")) old = path;
        std::string value = folder.string();
        if (!alone && old) value += ":" + *old;
        setenv("PATH", value.c_str(), 1);
    }
    // A PATH that was unset is removed again, not left as an empty string; that is why old is
    // optional.
    ~PathOverride() { old ? setenv("PATH", old->c_str(), 1) : unsetenv("PATH"); }

private:
    std::optional<std::string> old;
};

// mkdtemp replaces the X's in place, so pattern must be writable and is read only after the call.
// Failure gives an empty path, which callers check before they use the folder.
fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "app-test-XXXXXX").string();
    return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

}  // namespace

TEST(Application, VersionQuitAndReachability) {
    LogSink log;
    Application app("1.2.3", &log);
    EXPECT_EQ(app.version(), "1.2.3");
    EXPECT_FALSE(app.QuitRequested());
    app.Quit();
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(app.internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    app.SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(app.internetReachability(), NetworkReachability::NotReachable);
}

TEST(Application, OpenURLPassesWebAddressesAsOneArgumentAndRefusesTheRest) {
    struct Case {
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        {"https://varnhold.example/terms", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/privacy?lang=en#top", true},
        {"hTtP://a.b/$(reboot);`id`|x&y", true},  // no shell: these are just bytes of one argument
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"http://a b", false},
        {"ftp://x", false},
        {"https://a.org/\nrm -rf", false},
        {"https://a.org/\t", false},
        {"https://a.org/\x7f", false},
        {"https://a.org/\xc3\xa9", false},
        {" https://a.org", false},
        {"http://", false},
        {"https:///path", false},
        {"httpx://a.org", false},
        {"", false},
    };
    // A fresh log and application for each row keep the launch and line counts from adding up.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        LogSink log;
        Application app("1", &log);
        std::vector<std::vector<std::string>> launched;
        app.SetLauncher([&](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        EXPECT_EQ(app.OpenURL(c.url), c.opens);
        if (c.opens) {
            ASSERT_EQ(launched.size(), 1u);
            // The address must arrive byte for byte: even the row with the upper-case scheme is
            // passed on without being normalised.
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_TRUE(launched.empty());
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].text.find('\n'),
                      std::string::npos);  // the address cannot forge log lines
        }
    }
}

// The address is acceptable here, so the false can come only from the launcher's own result.
TEST(Application, OpenURLReportsWhetherTheLauncherStarted) {
    LogSink log;
    Application app("1", &log);
    app.SetLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(app.OpenURL("https://example.org"));
}

TEST(Application, OpenURLWithoutTheOpenerInstalledFailsWithOneLine) {
    fs::path empty = MakeTempFolder();
    ASSERT_FALSE(empty.empty());
    // The empty folder is the whole PATH, so an xdg-open installed on the machine cannot be found.
    PathOverride path(empty, true);
    LogSink log;
    Application app("1", &log);
    EXPECT_FALSE(app.OpenURL("https://example.org"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("xdg-open"), std::string::npos);
    fs::remove_all(empty);
}

// The real launcher, with a stand-in opener that records its arguments instead of starting a browser.
TEST(Application, OpenURLStartsTheOpenerWithTheAddressAsItsOnlyArgument) {
    fs::path folder = MakeTempFolder();
    ASSERT_FALSE(folder.empty());
    fs::path out = folder / "args";
    {
        // The inner scope closes the script before it is run; Linux refuses to execute a file that
        // is still open for writing.
        std::ofstream script(folder / "xdg-open");
        // Prints the argument count, then each argument on its own line. Writing to args.part and
        // renaming it means that args is complete as soon as it exists, which the polling below
        // relies on.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (folder / "args.part").string()
               << "\"\nmv \"" << (folder / "args.part").string() << "\" \"" << out.string() << "\"\n";
    }
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    // If a shell parsed this, the semicolon would start a second command and $IFS would become a
    // blank, so touch would create the file pwned.
    const std::string url = "https://example.org/a;touch$IFS" + (folder / "pwned").string();
    {
        // Not alone: the script itself needs mv from the usual PATH.
        PathOverride path(folder, false);
        LogSink log;
        Application app("1", &log);
        EXPECT_TRUE(app.OpenURL(url));
        EXPECT_TRUE(log.Lines().empty());
    }
    // OpenURL may return before the opener has finished, so wait up to 500 x 10 ms = 5 s. After a
    // timeout the text is empty and the comparison fails.
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(folder / "pwned"));
    fs::remove_all(folder);
}

TEST(Application, PauseAndFocusListenersHearChangesInOrder) {
    LogSink log;
    Application app("1", &log);
    std::string trace;
    app.AddPauseListener([&](bool paused) { trace += paused ? "A+" : "A-"; });
    // B adds another C at every change it hears. The first change gives A+B+ and adds one C; the
    // second gives A-B-C- and adds a second C, which stays silent.
    app.AddPauseListener([&](bool paused) {
        trace += paused ? "B+" : "B-";
        // Added during a notification: hears the next change only.
        app.AddPauseListener([&](bool p) { trace += p ? "C+" : "C-"; });
    });
    EXPECT_FALSE(app.isPaused());
    app.SetPaused(false);  // no change: nobody is told
    EXPECT_EQ(trace, "");
    app.SetPaused(true);
    EXPECT_TRUE(app.isPaused());
    EXPECT_EQ(trace, "A+B+");
    app.SetPaused(true);
    EXPECT_EQ(trace, "A+B+");
    app.SetPaused(false);
    EXPECT_EQ(trace, "A+B+A-B-C-");

    std::vector<bool> focus;
    app.AddFocusListener([&](bool focused) { focus.push_back(focused); });
    EXPECT_TRUE(app.isFocused());
    // Focus starts out true, so this call changes nothing and the list begins with false.
    app.SetFocused(true);
    app.SetFocused(false);
    app.SetFocused(true);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
}
