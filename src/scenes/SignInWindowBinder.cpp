/*
 * Puts the sign-in and save-progress classes on the roots of their widget trees, then connects
 * them to the settings window, the logo window and the auth manager. AddWindows has to run before
 * Bind, because the steps of Bind look up the components it added. A missing root or widget is
 * passed over, so the rest of the scene still gets bound.
 */
#include "scenes/SignInWindowBinder.h"

#include "menu/AuthManager.h"
#include "menu/Bootstrap.h"
#include "menu/GoogleAuth.h"
#include "menu/GoogleAuthorizationWindow.h"
#include "menu/LobbyManager.h"
#include "menu/LogoWindow.h"
#include "menu/SaveProgressWindow.h"
#include "menu/SettingsWindow.h"
#include "menu/UIManager.h"
#include "platform/ui/Image.h"
#include "scenes/ButtonBinding.h"
#include "scenes/MenuSceneObjects.h"
#include "scenes/SceneAssets.h"

namespace varnhold {

namespace {
constexpr const char* kSignInWindow = "GoogleAuthorizationWindow";
constexpr const char* kSaveProgressWindow = "SaveProgressWindow";
}  // namespace

// Each call appends to the manager's list again, so it must run once per scene.
void SignInWindowBinder::AddWindows(MenuSceneObjects& scene) {
    if (platform::GameObject* root = scene.Root(kSignInWindow)) {
        scene.manager->windows.push_back(&root->AddComponent<GoogleAuthorizationWindow>());
        // Shares the root with the window class: BindSignInWindow and BindAuthManager both fetch
        // it from there with GetComponent.
        root->AddComponent<GoogleAuth>();
    }
    if (platform::GameObject* root = scene.Root(kSaveProgressWindow))
        scene.manager->windows.push_back(&root->AddComponent<SaveProgressWindow>());
}

void SignInWindowBinder::Bind(MenuSceneObjects& scene) {
    BindSignInWindow(scene);
    BindSaveProgressWindow(scene);
    BindAuthManager(scene);
}

void SignInWindowBinder::BindSignInWindow(MenuSceneObjects& scene) {
    auto* signIn = scene.Window<GoogleAuthorizationWindow>(kSignInWindow);
    // The settings and logo windows get their pointer ahead of the null check below, so without a
    // sign-in window they hold null.
    if (auto* settings = scene.Window<SettingsWindow>("SettingsWindow")) {
        settings->googleAuthorization = signIn;
        ButtonBinding::OnClick(settings->gameObject(), "loginButton", *settings, &SettingsWindow::OpenSignIn);
    }
    if (auto* logo = scene.Window<LogoWindow>("LogoWindow")) logo->googleAuthorization = signIn;
    if (!signIn) return;
    platform::GameObject& root = signIn->gameObject();
    signIn->nameWindow = scene.Window<Window>("NameWriteLineWindow");
    ButtonBinding::OnClick(root, "Close", *signIn, &GoogleAuthorizationWindow::Close);
    auto* save = scene.Window<SaveProgressWindow>(kSaveProgressWindow);
    // Going on without an account tells the player where the progress stays.
    if (auto* button = WidgetLookup::Get<platform::Button>(root, "continueButton")) {
        // The button carries two listeners, one closing this window and one opening the save
        // prompt. Without a save window it just closes.
        ButtonBinding::OnClick(*button, *signIn, &GoogleAuthorizationWindow::Close);
        if (save) ButtonBinding::OnClick(*button, *save, &SaveProgressWindow::Open);
    }
    if (auto* auth = root.GetComponent<GoogleAuth>())
        if (auto* button = WidgetLookup::Get<platform::Button>(root, "signInButton"))
            button->onClick.AddListener([google = platform::Ref<GoogleAuth>(auth)] {
                // The reference is tested at the click, since the component may be gone by then.
                // The flag is read at the click too, so a change made after binding counts.
                if (google) google->OnSignIn(google->isModalWindowSignIn);
            });
}

void SignInWindowBinder::BindSaveProgressWindow(MenuSceneObjects& scene) {
    auto* save = scene.Window<SaveProgressWindow>(kSaveProgressWindow);
    if (!save) return;
    platform::GameObject& root = save->gameObject();
    // A missing node leaves messagePanel as it was, whereas the background and toggleMark lookups
    // store null.
    if (platform::GameObject* panel = WidgetLookup::Find(root, "messagePanel"))
        save->messagePanel = &panel->transform();
    save->background = WidgetLookup::Get<platform::Image>(root, "background");
    save->backgroundColor = scene.assets.menuScene.settings.backgroundColor;
    save->toggleMark = WidgetLookup::Find(root, "toggleMark");
    ButtonBinding::OnClick(root, "ToggleClick", *save, &SaveProgressWindow::ToggleClick);
    ButtonBinding::OnClick(root, "Close", *save, &SaveProgressWindow::Close);
}

// A later load's manager hands its canvases to the device's one when it awakes, and then goes.
void SignInWindowBinder::BindAuthManager(MenuSceneObjects& scene) {
    AuthManager* auth = scene.auth;
    if (!auth) return;
    // A canvas is replaced only when its root exists. The lobby, bootstrap and save window below
    // are assigned even when null.
    if (platform::GameObject* war = scene.Root("WarWindow")) auth->warCanvas = war;
    if (platform::GameObject* signIn = scene.Root(kSignInWindow)) {
        auth->googleCanvas = signIn;
        auth->googleAuth = signIn->GetComponent<GoogleAuth>();
    }
    if (platform::GameObject* name = scene.Root("NameWriteLineWindow")) auth->nameCanvas = name;
    auth->lobbyManager = scene.lobby;
    auth->bootstrap = scene.bootstrap;
    auth->saveProgressWindow = scene.Window<SaveProgressWindow>(kSaveProgressWindow);
}

}  // namespace varnhold
