/*
 * Starts the menu scene and checks which window is up after each step a user takes. MenuRun owns
 * the device, starts the menu in its constructor and turns taps, typing and the back key into
 * input plus the frame that delivers it. Root finds a window by name below the object called Menu,
 * Widget searches inside that window, and Shown reads its visibility. Waits are in the engine's
 * time, so a test must step far enough for a fade or slide to finish before it taps the next
 * window. Tests that need a certain state before the menu starts build a SceneDevice themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneDevice.h"
#include "battle/BattleController.h"
#include "menu/LogoWindow.h"
#include "menu/NameWriteLineWindow.h"
#include "menu/NetworkConnectionWindow.h"
#include "menu/QuitWindow.h"
#include "menu/TermsServiceWindow.h"
#include "menu/UIManager.h"
#include "menu/WarWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/WidgetLookup.h"

namespace varnhold {
namespace {

using testing::SceneDevice;

// A window's tree, shown or not.
platform::GameObject* Root(const platform::Engine& engine, std::string_view window) {
    for (const auto& object : engine.AllObjects()) {
        const platform::Transform* parent = object->transform().parent();
        // The parent must be called Menu, which leaves out an equally named object elsewhere in
        // the tree. An object queued for destruction no longer counts, although the engine still
        // lists it.
        if (object->name == window && parent && parent->gameObject().name == "Menu" &&
            !object->IsDestroyQueued())
            return object.get();
    }
    return nullptr;
}

// Takes the parents into account: a window that is switched on below an inactive parent is not
// shown. A missing window gives false.
bool Shown(const platform::Engine& engine, std::string_view window) {
    platform::GameObject* root = Root(engine, window);
    return root && root->activeInHierarchy();
}

// The real menu scene from the shipped data, driven by pointer, keyboard and back key only.
struct MenuRun {
    SceneDevice device;

    // A failed start is reported here but does not stop the test, because gtest's ASSERT macros
    // return from the function and cannot be used in a constructor.
    MenuRun() {
        std::string error;
        EXPECT_TRUE(device.game.StartMenu(error)) << error;
    }

    template <class T>
    T* Window() const {
        return device.engine.FindObjectOfType<T>();
    }
    // Looks the widget up anew on each call, so no pointer is kept across a change of scene. The
    // result is null when the window is missing, so callers that dereference it need the window in
    // the scene first.
    platform::GameObject* Widget(const char* window, const char* name) const {
        platform::GameObject* root = Root(device.engine, window);
        return root ? WidgetLookup::Find(*root, name) : nullptr;
    }
    UIManager& manager() const { return *Window<UIManager>(); }
    void Run(double seconds) { device.engine.Advance(seconds, SceneDevice::kFrame); }
    // Presses and releases the pointer on the middle of a widget, then steps the frame that delivers it.
    void Tap(const char* window, const char* name) { Tap(Widget(window, name)); }
    void Tap(platform::GameObject* widget) { device.Tap(widget); }
    // The text goes to whichever field has the focus, so tap the input field first. The frame
    // afterwards lets the menu take the input.
    void Type(const std::string& text) {
        device.engine.input().TypeText(text);
        device.Frame();
    }
    void Back() {
        device.engine.input().BackKey();
        device.Frame();
    }
    // The qualified name is needed: inside the struct this member hides the free function.
    bool Shown(const char* window) const { return varnhold::Shown(device.engine, window); }
    bool ConfirmNameOpen() const {
        return Widget("NameWriteLineWindow", "confirmButton")->GetComponent<platform::Button>()->interactable;
    }
};

TEST(MenuSceneTest, FirstRunGoesFromTheLogoThroughTheNameAndTermsDialogsToTheWarWindow) {
    MenuRun menu;
    auto* status = menu.Widget("LogoWindow", "statusText")->GetComponent<platform::Text>();
    // Starts with the text shown before the first frame, so that back() is valid and later entries
    // are changes. The comparison below skips this first entry.
    std::vector<std::string> seen{status->text};
    // Sampled after each frame of 1/60 s, these 175 frames hold nine changes: one round of three
    // dots for the data and two rounds for the progress.
    for (int frame = 0; frame < 175; ++frame) {  // 2.92 s
        menu.device.Frame();
        if (status->text != seen.back()) seen.push_back(status->text);
    }
    const std::vector<std::string> dots{"Loading your data.", "Loading your data..", "Loading your data...",
                                        "Get game progress.", "Get game progress..", "Get game progress...",
                                        "Get game progress.", "Get game progress..", "Get game progress..."};
    EXPECT_EQ(std::vector<std::string>(seen.begin() + 1, seen.end()), dots);
    ASSERT_TRUE(menu.Shown("NameWriteLineWindow"));
    menu.Run(0.6);  // the panel has slid in; the logo still fades over it but lets the pointer through
    ASSERT_TRUE(menu.Shown("LogoWindow"));
    EXPECT_FALSE(menu.ConfirmNameOpen());
    menu.Tap("NameWriteLineWindow", "confirmButton");  // blocked while empty
    EXPECT_TRUE(menu.Shown("NameWriteLineWindow"));
    menu.Tap("NameWriteLineWindow", "nameInputField");
    menu.Type("A");
    EXPECT_TRUE(menu.ConfirmNameOpen());
    // Together with the 2.92 s and 0.6 s above this passes 7 s, by which time the logo is gone.
    menu.Run(3.5);
    EXPECT_FALSE(menu.Shown("LogoWindow"));
    // The field kept its focus during the wait, so these letters are added to the first one and
    // make "Ann".
    menu.Type("nn");
    menu.Tap("NameWriteLineWindow", "confirmButton");
    menu.Run(1.1);
    EXPECT_FALSE(menu.Shown("NameWriteLineWindow"));
    ASSERT_TRUE(menu.Shown("TermsServiceWindow"));
    // The terms dialog sits in the manager's popup slot, while the war window later takes the
    // current one.
    EXPECT_EQ(menu.manager().popupWindow.Get(), menu.Window<TermsServiceWindow>());

    menu.Tap("TermsServiceWindow", "ConfirmTerms");
    menu.Run(1.1);
    EXPECT_FALSE(menu.Shown("TermsServiceWindow"));
    EXPECT_EQ(menu.manager().currentWindow.Get(), menu.Window<WarWindow>());
    EXPECT_EQ(menu.Widget("WarWindow", "userNameText")->GetComponent<platform::Text>()->text, "Ann");
    EXPECT_EQ(menu.device.engine.Prefs().GetString("Name"), "Ann");
    // Acceptance is stored as the text "true", the same value the later-run test writes
    // beforehand.
    EXPECT_EQ(menu.device.engine.Prefs().GetString("Terms"), "true");
    EXPECT_EQ(menu.device.ErrorCount(), 0u);
}

// MenuRun does not fit here because its constructor starts the menu before a test can write
// preferences.
TEST(MenuSceneTest, ALaterRunWithANameAndAcceptedTermsGoesFromTheLogoToTheWarWindow) {
    SceneDevice device;  // the preferences are set before the menu starts, as a second run finds them
    device.engine.Prefs().SetString("Name", "Ann");
    device.engine.Prefs().SetString("Terms", "true");
    std::string error;
    ASSERT_TRUE(device.game.StartMenu(error)) << error;
    bool nameShown = false;
    // 420 frames of 1/60 s are 7 s. Checking in each frame also catches a name dialog that opens
    // briefly and closes again, which a single look at the end would miss.
    for (int frame = 0; frame < 420; ++frame) {
        device.Frame();
        nameShown = nameShown || Shown(device.engine, "NameWriteLineWindow");
    }
    EXPECT_FALSE(nameShown);
    EXPECT_FALSE(Shown(device.engine, "LogoWindow"));
    UIManager& manager = *device.engine.FindObjectOfType<UIManager>();
    auto* war = device.engine.FindObjectOfType<WarWindow>();
    EXPECT_EQ(manager.currentWindow.Get(), war);
    EXPECT_EQ(war->userNameText->text, "Ann");  // before the first battle fills the account
}

TEST(MenuSceneTest, PlayStartsABattleAndItsResultButtonBringsTheWarWindowBackWithoutTheLogo) {
    MenuRun menu;
    // Written after the menu started, so the name dialog still opens, but filled with this name.
    // Terms is left unset, so the terms dialog follows.
    menu.device.engine.Prefs().SetString("Name", "Ann");
    menu.Run(7.0);
    menu.Tap("NameWriteLineWindow", "confirmButton");  // the stored name, unlocked
    menu.Run(1.1);
    menu.Tap("TermsServiceWindow", "ConfirmTerms");
    menu.Run(1.1);
    menu.Tap("WarWindow", "playButton");
    EXPECT_TRUE(menu.Shown("SearchWindow"));
    // The battle begins about 3 s after play; the extra 0.2 s puts the checks behind the change of
    // scene.
    menu.Run(3.2);
    ASSERT_NE(menu.device.game.battleController(), nullptr);
    EXPECT_EQ(menu.device.app()->TypeScene, TypeScene::Game);
    EXPECT_EQ(menu.device.app()->PlayerAccount().NickName, "Ann");  // kept over the start layout's name

    // Ends the battle directly as a lost one, so the test need not play it out.
    menu.device.game.battleController()->CastleDestrouLose();
    menu.Run(0.5);
    menu.Tap(menu.device.engine.Find("Continue"));
    menu.Run(0.5);
    // Checked first because the lines below dereference widgets of this window.
    ASSERT_NE(Root(menu.device.engine, "WarWindow"), nullptr);
    EXPECT_FALSE(menu.Shown("LogoWindow"));
    EXPECT_EQ(menu.manager().currentWindow.Get(), menu.Window<WarWindow>());
    EXPECT_EQ(menu.device.app()->TypeScene, TypeScene::Menu);
    EXPECT_EQ(menu.Widget("WarWindow", "userNameText")->GetComponent<platform::Text>()->text, "Ann");
}

TEST(MenuSceneTest, WithoutAConnectionAtStartTheNoticeFromTheDataShowsUntilItReturns) {
    SceneDevice device;
    // Must come before StartMenu, since the test is about a connection that is missing from the
    // start.
    device.engine.application().SetInternetReachability(platform::NetworkReachability::NotReachable);
    std::string error;
    ASSERT_TRUE(device.game.StartMenu(error)) << error;
    device.engine.Advance(0.5);
    auto* notice = device.engine.FindObjectOfType<NetworkConnectionWindow>();
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(WidgetLookup::Find(notice->gameObject(), "networkText"), nullptr);
    // The notice has a slot of its own and does not take the place of the current window or the
    // popup.
    EXPECT_EQ(device.engine.FindObjectOfType<UIManager>()->notificationWindow.Get(), notice);
    device.engine.application().SetInternetReachability(
        platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    device.engine.Advance(0.1);
    // Once the connection is back, the window can no longer be found by its type.
    EXPECT_EQ(device.engine.FindObjectOfType<NetworkConnectionWindow>(), nullptr);
    EXPECT_EQ(device.ErrorCount(), 0u);
}

TEST(MenuSceneTest, TheQuitDialogOpensOnBackAndItsQuitEndsTheProgram) {
    MenuRun menu;
    menu.device.engine.Prefs().SetString("Name", "Ann");
    // Unlike the new-player flag, this value still takes effect when written after the start:
    // confirming the name leads straight to the war window, without the terms dialog.
    menu.device.engine.Prefs().SetString("Terms", "true");
    menu.Run(7.0);  // the new-player flag was taken when the menu started: the name dialog still shows
    menu.Tap("NameWriteLineWindow", "confirmButton");
    menu.Run(1.1);
    ASSERT_EQ(menu.manager().currentWindow.Get(), menu.Window<WarWindow>());

    menu.Back();
    ASSERT_TRUE(menu.Shown("QuitWindow"));
    // Closing must give the current slot back to the war window, and a second back key must open
    // the dialog again.
    menu.Tap("QuitWindow", "Close");
    EXPECT_FALSE(menu.Shown("QuitWindow"));
    EXPECT_EQ(menu.manager().currentWindow.Get(), menu.Window<WarWindow>());
    menu.Back();
    ASSERT_TRUE(menu.Shown("QuitWindow"));
    // Opening the dialog alone requests nothing; the request appears after the Quit button is
    // tapped.
    EXPECT_FALSE(menu.device.engine.application().QuitRequested());
    menu.Tap("QuitWindow", "Quit");
    EXPECT_TRUE(menu.device.engine.application().QuitRequested());
}

}  // namespace
}  // namespace varnhold
