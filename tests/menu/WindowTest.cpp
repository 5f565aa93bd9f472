/*
 * Checks how a window shows, hides and joins the back action, using a small window that logs its
 * closes. Windows and manager meet in OnBackButtonPressed: Subscribe adds an entry, Raise runs
 * Close for the entries, and Close takes its own entry off. The shared `closes` list records the
 * order in which this happened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/UIManager.h"
#include "menu/Window.h"
#include "platform/core/Engine.h"

namespace varnhold {
namespace {

using platform::Engine;

// A window that subscribes its close to the back action while open, as the section windows do.
class SectionWindow : public Window {
public:
    // The list is borrowed, so it must live as long as Close can be called.
    explicit SectionWindow(std::vector<std::string>* closes) : closes(closes) {}
    void Open() override {
        Show();
        Subscribe(*this);
    }
    // Raise calls this too, so an entry is removed while the entries are being run; the next
    // window must still get its turn.
    void Close() override {
        closes->push_back(gameObject().name);
        Hide();
        Unsubscribe(*this);
    }

private:
    std::vector<std::string>* closes;
};

struct WindowTest : ::testing::Test {
    Engine engine;
    UIManager* manager = &engine.CreateGameObject("UIManager").AddComponent<UIManager>();
    std::vector<std::string> closes;

    // The engine owns the window. It starts hidden, so that Open has a change to show.
    SectionWindow& Make(const char* name, bool withManager = true) {
        platform::GameObject& object = engine.CreateGameObject(name);
        auto& window = object.AddComponent<SectionWindow>(&closes);
        object.SetActive(false);
        if (withManager) window.uiManager = manager;
        return window;
    }
};

TEST_F(WindowTest, OpenShowsAndCloseHidesTheWindowObject) {
    SectionWindow& shop = Make("shop");
    EXPECT_FALSE(shop.isActive());
    shop.Open();
    EXPECT_TRUE(shop.isActive());
    EXPECT_TRUE(shop.gameObject().activeSelf());
    shop.Close();
    EXPECT_FALSE(shop.isActive());
    EXPECT_FALSE(shop.gameObject().activeSelf());
}

TEST_F(WindowTest, BackActionClosesTheSubscribedWindowsInOrderOnce) {
    SectionWindow& shop = Make("shop");
    SectionWindow& settings = Make("settings");
    shop.Open();
    settings.Open();
    ASSERT_EQ(manager->OnBackButtonPressed.Count(), 2u);
    manager->OnBackButtonPressed.Raise();
    EXPECT_EQ(closes, (std::vector<std::string>{"shop", "settings"}));
    EXPECT_EQ(manager->OnBackButtonPressed.Count(), 0u);
    EXPECT_FALSE(shop.isActive());
    EXPECT_FALSE(settings.isActive());
}

// The entries are shop, settings, shop. Two removals of shop leave settings, so Raise logs that
// one name.
TEST_F(WindowTest, UnsubscribeRemovesOneEntryOfThatWindowOnly) {
    SectionWindow& shop = Make("shop");
    SectionWindow& settings = Make("settings");
    shop.Subscribe(shop);
    settings.Subscribe(settings);
    shop.Subscribe(shop);  // a duplicate is kept
    shop.Unsubscribe(shop);
    settings.Unsubscribe(shop);  // any window may take another's entry off; the entry names the window
    manager->OnBackButtonPressed.Raise();
    EXPECT_EQ(closes, (std::vector<std::string>{"settings"}));
    shop.Unsubscribe(shop);  // nothing left for it: harmless
    EXPECT_EQ(manager->OnBackButtonPressed.Count(), 0u);
}

// With no manager, Subscribe and Unsubscribe must do nothing, while showing, hiding and closing
// still work.
TEST_F(WindowTest, WithoutAManagerThereIsNoBackActionToJoin) {
    SectionWindow& loose = Make("loose", false);
    loose.Open();
    loose.Close();
    EXPECT_EQ(manager->OnBackButtonPressed.Count(), 0u);
    EXPECT_EQ(closes, (std::vector<std::string>{"loose"}));
}

}  // namespace
}  // namespace varnhold
