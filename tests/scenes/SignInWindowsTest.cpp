/*
 * Walks the sign-in and save-progress windows of the menu and checks which window the UIManager
 * holds at each step. SignInMenu opens the settings first; from there the login button leads to
 * the sign-in window, and going on from that leads to the save-progress prompt. The manager's
 * currentWindow follows the window that has the focus, while popupWindow is filled by a modal such
 * as the prompt or the quit window, so a test often checks both. The last two tests turn to the
 * AuthManager, its event subscribers and its survival across scene loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemsMenu.h"
#include "account/FirestorManager.h"
#include "menu/AuthManager.h"
#include "menu/GoogleAuth.h"
#include "menu/GoogleAuthorizationWindow.h"
#include "menu/QuitWindow.h"
#include "menu/SaveProgressWindow.h"
#include "menu/SettingsWindow.h"
#include "menu/UIManager.h"
#include "menu/WarWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/GameScenes.h"
#include "scenes/WidgetLookup.h"

namespace varnhold {
namespace {

using testing::ItemsMenu;
using testing::SceneDevice;

// Stands in for the account gateway and records, in order, each choice the prompt passes on.
struct ShowGateway : FirestorManager {
    std::vector<bool> shown;
    void SetShowSaveProgresWindow(bool show) override { shown.push_back(show); }
};

// The shipped menu with the settings open, driven by the pointer.
struct SignInMenu {
    ItemsMenu menu;
    // Members are built in the order they are declared, so menu has to stay above these
    // references. Each Find is dereferenced at once and needs its window to exist in the loaded
    // menu, open or not.
    UIManager& manager = *menu.Find<UIManager>();
    SettingsWindow& settings = *menu.Find<SettingsWindow>();
    GoogleAuthorizationWindow& signIn = *menu.Find<GoogleAuthorizationWindow>();
    SaveProgressWindow& save = *menu.Find<SaveProgressWindow>();

    SignInMenu() {
        menu.Tap("MenuHeader", "settingsButton");
        EXPECT_TRUE(settings.isActive());
    }
    std::vector<std::string> Sounds() const { return menu.engine.AudioLog().PlayedOn("UI"); }
    // Needs the settings open, since both presses go through visible buttons: login opens the
    // sign-in window, and continue swaps that for the prompt.
    void OpenSaveProgress() {
        menu.Tap("SettingsWindow", "loginButton");
        menu.Tap("GoogleAuthorizationWindow", "continueButton");
    }
};

TEST(SignInWindowsTest, TheSettingsLoginOpensTheSignInWindowWhoseCloseGivesTheFocusBack) {
    SignInMenu run;
    EXPECT_FALSE(run.signIn.isActive());
    run.menu.engine.AudioLog().Clear();
    run.menu.Tap("SettingsWindow", "loginButton");
    EXPECT_TRUE(run.signIn.isActive());
    EXPECT_TRUE(run.settings.isActive());
    // The sign-in window takes the focus without being a modal: the settings stay active under it
    // and popupWindow stays empty.
    EXPECT_EQ(run.manager.currentWindow.Get(), &run.signIn);
    EXPECT_EQ(run.manager.popupWindow.Get(), nullptr);
    ASSERT_EQ(run.Sounds().size(), 1u);  // the button's click

    // Signing in is not offered: the button is drawn but does nothing.
    platform::GameObject* signInButton = run.menu.Widget("GoogleAuthorizationWindow", "signInButton");
    EXPECT_FALSE(signInButton->GetComponent<platform::Button>()->interactable);
    run.menu.Tap(signInButton);
    EXPECT_TRUE(run.signIn.isActive());

    run.menu.Tap("GoogleAuthorizationWindow", "Close");
    EXPECT_FALSE(run.signIn.isActive());
    EXPECT_TRUE(run.settings.isActive());
    EXPECT_EQ(run.manager.currentWindow.Get(), &run.settings);
    // The settings' own login button is untouched by the visit.
    EXPECT_TRUE(run.menu.Widget("SettingsWindow", "loginButton")->activeSelf());
}

TEST(SignInWindowsTest, TheBackKeyClosesTheSignInWindowWithTheSettingsUnderIt) {
    SignInMenu run;
    run.menu.Tap("SettingsWindow", "loginButton");
    run.menu.engine.input().BackKey();
    // The key press is handled in a frame, so nothing has closed until this one has run.
    run.menu.device.Frame();
    EXPECT_FALSE(run.signIn.isActive());
    // Unlike the Close button, which goes back to the settings, the back key closes both windows
    // and brings up the quit window as the modal.
    EXPECT_FALSE(run.settings.isActive());
    auto* quit = run.menu.Find<QuitWindow>();
    EXPECT_TRUE(quit->isActive());
    EXPECT_EQ(run.manager.popupWindow.Get(), quit);
}

TEST(SignInWindowsTest, GoingOnWithoutSignInShowsTheSaveProgressPromptAsAModal) {
    SignInMenu run;
    run.menu.engine.AudioLog().Clear();
    run.OpenSaveProgress();
    EXPECT_FALSE(run.signIn.isActive());
    EXPECT_TRUE(run.save.isActive());
    // The prompt fills both slots, as the focused window and as the modal, and closing it has to
    // release both.
    EXPECT_EQ(run.manager.currentWindow.Get(), &run.save);
    EXPECT_EQ(run.manager.popupWindow.Get(), &run.save);
    // The two button presses come before it in the log, so only the last sound is compared.
    EXPECT_EQ(run.Sounds().back(), "modal_whoosh");

    run.menu.Run(0.25);
    // The panel slides up from -1500 to kPanelShownY. After 0.25 seconds it must be strictly
    // between the two, and after 0.55 in all it must have arrived.
    const float halfway = run.save.messagePanel->localPosition().y;
    EXPECT_GT(halfway, -1500.0f);
    EXPECT_LT(halfway, SaveProgressWindow::kPanelShownY);
    run.menu.Run(0.3);
    EXPECT_FLOAT_EQ(run.save.messagePanel->localPosition().y, SaveProgressWindow::kPanelShownY);
    EXPECT_EQ(run.save.background->color, run.save.backgroundColor);
    EXPECT_GT(run.save.backgroundColor.a, 0.0f);

    run.menu.engine.AudioLog().Clear();
    run.menu.Tap("SaveProgressWindow", "Close");
    EXPECT_FALSE(run.save.isActive());
    EXPECT_EQ(run.manager.popupWindow.Get(), nullptr);
    EXPECT_EQ(run.manager.currentWindow.Get(), &run.settings);
    EXPECT_EQ(run.Sounds().size(), 1u);
    // Closing plays a single sound, and it is not the whoosh that came with the opening.
    EXPECT_NE(run.Sounds()[0], "modal_whoosh");
}

TEST(SignInWindowsTest, TheToggleFlipsItsMarkAndTellsTheGatewayWhetherToShowThePromptAgain) {
    SignInMenu run;
    ShowGateway gateway;
    // Set before the prompt opens, so the choices made in it reach the recorder.
    run.save.gateway = &gateway;
    run.OpenSaveProgress();
    // Longer than the panel's slide, so the toggle is at its final place when it is pressed.
    run.menu.Run(0.6);
    platform::GameObject* mark = run.menu.Widget("SaveProgressWindow", "toggleMark");
    EXPECT_FALSE(run.save.isToggleOn);
    EXPECT_FALSE(mark->activeSelf());

    run.menu.Tap("SaveProgressWindow", "ToggleClick");
    EXPECT_TRUE(run.save.isToggleOn);
    EXPECT_TRUE(mark->activeSelf());
    run.menu.Tap("SaveProgressWindow", "toggleLabel");  // the label is part of the toggle
    EXPECT_FALSE(run.save.isToggleOn);
    EXPECT_FALSE(mark->activeSelf());
    // The gateway is told the opposite of the mark: a set mark means the prompt should not be
    // shown again. On and then off therefore records false and then true.
    EXPECT_EQ(gateway.shown, (std::vector<bool>{false, true}));

    // Reopened, the prompt shows the state it was left in.
    run.menu.Tap("SaveProgressWindow", "ToggleClick");
    // This was the third press, so the prompt is closed with the mark on, which differs from the
    // state it first opened in.
    run.menu.Tap("SaveProgressWindow", "Close");
    run.OpenSaveProgress();
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_TRUE(run.save.isToggleOn);
}

TEST(SignInWindowsTest, ClosingThePromptClearsTheModalOnlyWhileItIsThePrompt) {
    SignInMenu run;
    run.OpenSaveProgress();
    run.menu.Run(0.6);
    // Another modal comes up while the prompt is open (the prompt is drawn above it).
    auto* quit = run.menu.Find<QuitWindow>();
    quit->Open();
    run.menu.Tap("SaveProgressWindow", "Close");
    EXPECT_FALSE(run.save.isActive());
    // The quit window has replaced the prompt in both slots, so closing the prompt must leave them
    // alone. Clearing popupWindow regardless would lose a modal that is still open.
    EXPECT_EQ(run.manager.popupWindow.Get(), quit);
    EXPECT_EQ(run.manager.currentWindow.Get(), quit);
}

TEST(SignInWindowsTest, ClosingTheSettingsDropsItsSignInReactionsFromTheManagersEvents) {
    SignInMenu run;
    AuthManager* auth = AuthManager::authManager(run.menu.engine);
    ASSERT_NE(auth, nullptr);
    // The test makes these subscriptions itself, with the settings window as their owner, to see
    // that closing it removes them.
    auth->OnGoogleLogin.Subscribe<&SettingsWindow::InitializeAuthButton>(&run.settings);
    auth->OnGoogleLogin.Subscribe<&SettingsWindow::FinishSignIn>(&run.settings);
    auth->OnGoogleLoginFailed.Subscribe<&SettingsWindow::FailedSignIn>(&run.settings);
    int others = 0;
    // A subscriber with another owner, which has to survive the close. OnGoogleLogin goes from
    // three subscribers to one, and OnGoogleLoginFailed from one to none.
    auth->OnGoogleLogin.Subscribe(&others, nullptr, [&others] { ++others; });
    run.menu.Tap("SettingsWindow", "Close");
    EXPECT_EQ(auth->OnGoogleLogin.Count(), 1u);
    EXPECT_EQ(auth->OnGoogleLoginFailed.Count(), 0u);
    // Raising the event shows that the subscriber left over is the right one and still runs.
    auth->OnGoogleLogin.Raise();
    EXPECT_EQ(others, 1);
}

// The sign-in manager made by the second menu load hands its windows to the device's one and goes.
TEST(SignInWindowsTest, ALaterMenuLoadHandsItsCanvasesToTheDevicesOneManager) {
    SceneDevice device;
    device.engine.Prefs().SetString("Name", "Ann");
    device.engine.Prefs().SetString("Terms", "true");
    device.StartMenu();
    device.Frame();
    AuthManager* first = AuthManager::authManager(device.engine);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->newPlayer);
    EXPECT_EQ(first->saveProgressWindowOpenTime, 3);
    first->newPlayer = true;  // a value only the device's manager holds
    ASSERT_NE(first->googleCanvas.Get(), nullptr);

    device.StartBattle(BattleType::PvE);
    EXPECT_EQ(AuthManager::authManager(device.engine), first);  // kept across the load
    // The reference reads as empty once its object is gone, so the manager that stays behind does
    // not point into the old scene.
    EXPECT_FALSE(first->googleCanvas);                          // the window went with its scene
    device.engine.Scenes().LoadScene(GameScenes::kMenuIndex);
    // A scene is built at the end of one frame and set up at the start of the next, so the
    // handover needs both.
    device.Frame();
    device.Frame();
    EXPECT_EQ(AuthManager::authManager(device.engine), first);
    // The value set before the battle is still there, so this is the first manager with its state
    // and not a fresh one.
    EXPECT_TRUE(first->newPlayer);
    size_t managers = 0;
    const platform::GameObject* signIn = nullptr;
    for (const auto& object : device.engine.AllObjects()) {
        // Objects waiting to be destroyed can still be in the list, and a second manager on its
        // way out must not be counted.
        if (object->IsDestroyQueued()) continue;
        if (object->GetComponent<AuthManager>()) ++managers;
        if (object->GetComponent<GoogleAuthorizationWindow>()) signIn = object.get();
    }
    EXPECT_EQ(managers, 1u);
    ASSERT_NE(signIn, nullptr);
    // The canvases now have to be the windows of the newly loaded menu, compared by address with
    // the objects found in it.
    EXPECT_EQ(first->googleCanvas.Get(), signIn);
    EXPECT_EQ(first->warCanvas.Get(), &device.engine.FindObjectOfType<WarWindow>()->gameObject());
    ASSERT_NE(first->nameCanvas.Get(), nullptr);
    EXPECT_EQ(first->nameCanvas->name, "NameWriteLineWindow");
}

}  // namespace
}  // namespace varnhold
