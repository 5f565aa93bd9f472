/*
 * Turns the menu's widget trees into working windows. AddWindows puts the window classes on the
 * tree roots, and the Bind steps then fill their fields and button listeners, finding one
 * another's windows through the shared MenuSceneObjects. Some steps leave results there for later
 * ones, so their order matters. A window or header whose root is absent is mostly passed over, but
 * the manager, lobby and bootstrap are used without a test and must be set before Bind is called.
 */
#include "scenes/MenuWindowBinder.h"

#include <string_view>
#include <utility>

#include "account/EnergyController.h"
#include "account/MenuStatsCanvas.h"
#include "menu/App.h"
#include "menu/Bootstrap.h"
#include "menu/InventoryWindow.h"
#include "menu/LobbyManager.h"
#include "menu/LogoDataLoader.h"
#include "menu/LogoWindow.h"
#include "menu/MenuButton.h"
#include "menu/NameWriteLineWindow.h"
#include "menu/NetworkConnectionWindow.h"
#include "menu/NotificationWindow.h"
#include "menu/QuitWindow.h"
#include "menu/SearchWindow.h"
#include "menu/SettingsWindow.h"
#include "menu/TermsServiceWindow.h"
#include "menu/TowersShopWindow.h"
#include "menu/UIManager.h"
#include "menu/WarWindow.h"
#include "menu/audio/AudioSoundBar.h"
#include "menu/confirm/ConfirmSkill.h"
#include "menu/confirm/ConfirmUnit.h"
#include "menu/confirm/ConfirmWindow.h"
#include "menu/shop/LimitedPopupWindow.h"
#include "menu/shop/ShopWindow.h"
#include "menu/units/UnitShopWindow.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/ButtonBinding.h"
#include "scenes/ChestSpinBinder.h"
#include "scenes/ConfirmWindowBinder.h"
#include "scenes/MenuSceneObjects.h"
#include "scenes/MenuTutorialBinder.h"
#include "scenes/SceneAssets.h"
#include "scenes/ShopWindowBinder.h"
#include "scenes/SignInWindowBinder.h"
#include "scenes/TowerWindowBinder.h"
#include "scenes/UnitWindowBinder.h"
#include "scenes/WarWindowBinder.h"
#include "scenes/WidgetLookup.h"
#include "scenes/WidgetTreeBuilder.h"

namespace varnhold {

namespace {

using platform::GameObject;

// Shortens the many lookups below. The callers store the result as it comes, so a field may end up
// null when the tree has no such widget.
template <class T>
T* Get(GameObject& root, std::string_view name) {
    return WidgetLookup::Get<T>(root, name);
}

// Goes through Find because a transform belongs to the object itself and is not fetched as a
// component; the null test has to come before the transform is taken.
platform::Transform* TransformOf(GameObject& root, std::string_view name) {
    GameObject* found = WidgetLookup::Find(root, name);
    return found ? &found->transform() : nullptr;
}

struct MenuSection {
    const char* node;
    TypeWindow type;
};
// Pairs a node name in the menu bar with the section it opens. A new section needs a row here and
// a case in SectionWindow, or its button stays unpressable.
constexpr MenuSection kMenuSections[] = {
    {"ShopWindowButton", TypeWindow::ShopWindow},
    {"TowerShopWindowButton", TypeWindow::TowerShopWindow},
    {"WarWindowButton", TypeWindow::WarWindow},
    {"UnitWindowButton", TypeWindow::UnitWindow},
    {"InventoryWindowButton", TypeWindow::InventoryWindow},
};

}  // namespace

// Several steps depend on earlier ones. BindHeader makes the stats component that BindBootstrap
// passes on, and ChestSpinBinder puts the chest on its node before BindShop looks for it. The
// tutorial comes after the war, confirm and unit steps because it reads the play button, the
// dialog's right button and the unit cell from them.
void MenuWindowBinder::Bind(MenuSceneObjects& scene) {
    AddWindows(scene);
    BindManager(scene);
    BindLogo(scene);
    BindName(scene);
    BindTerms(scene);
    BindQuit(scene);
    BindConnectionNotice(scene);
    BindHeader(scene);
    BindSettings(scene);
    SignInWindowBinder::Bind(scene);
    BindMenuBar(scene);
    BindWar(scene);
    BindSearch(scene);
    BindConfirm(scene);
    BindUnits(scene);
    ChestSpinBinder::Bind(scene);
    BindLobby(scene);
    BindShop(scene);
    TowerWindowBinder::Bind(scene);
    BindBootstrap(scene);
    MenuTutorialBinder::Bind(scene);
}

void MenuWindowBinder::AddWindows(MenuSceneObjects& scene) {
    // The unnamed pointer parameter is never read; it only lets the compiler deduce T, which
    // spares the awkward explicit template call on a lambda. A name without a root adds nothing,
    // so the manager's list holds no null entry from here.
    auto add = [&scene]<class T>(std::string_view name, T*) {
        if (GameObject* root = scene.Root(name)) scene.manager->windows.push_back(&root->AddComponent<T>());
    };
    add("LogoWindow", static_cast<LogoWindow*>(nullptr));
    add("WarWindow", static_cast<WarWindow*>(nullptr));
    add("SearchWindow", static_cast<SearchWindow*>(nullptr));
    add("NameWriteLineWindow", static_cast<NameWriteLineWindow*>(nullptr));
    add("TermsServiceWindow", static_cast<TermsServiceWindow*>(nullptr));
    add("QuitWindow", static_cast<QuitWindow*>(nullptr));
    add("NotificationWindow", static_cast<NotificationWindow*>(nullptr));
    add("SettingsWindow", static_cast<SettingsWindow*>(nullptr));
    add("ShopWindow", static_cast<ShopWindow*>(nullptr));
    add("LimitedPopupWindow", static_cast<LimitedPopupWindow*>(nullptr));
    // The towers', chest and sign-in binders add their own windows within this step, so that those
    // too exist before the first field is bound.
    TowerWindowBinder::AddWindows(scene);
    add("ConfirmWindow", static_cast<ConfirmWindow*>(nullptr));
    add("UnitShopWindow", static_cast<UnitShopWindow*>(nullptr));
    ChestSpinBinder::AddWindows(scene);
    SignInWindowBinder::AddWindows(scene);
    // These two get their type here, while the logo, settings and shop windows get theirs when
    // they are bound. Code that looks at typeWindow should therefore run after the whole of Bind.
    if (auto* war = scene.Window<WarWindow>("WarWindow")) war->typeWindow = TypeWindow::WarWindow;
    if (auto* quit = scene.Window<QuitWindow>("QuitWindow")) quit->typeWindow = TypeWindow::QuitWindow;
}

void MenuWindowBinder::BindManager(MenuSceneObjects& scene) {
    // Needs AddWindows to have run: the window classes are looked up on the roots, and before that
    // step both lookups would give null.
    scene.manager->WarCanvas = scene.Window<WarWindow>("WarWindow");
    scene.manager->shopWindow = scene.Window<ShopWindow>("ShopWindow");
    if (GameObject* header = scene.Root("MenuHeader")) {
        scene.manager->coinsButton = Get<platform::Button>(*header, "coinsButton");
        scene.manager->gemsButton = Get<platform::Button>(*header, "gemsButton");
        scene.manager->chestButton = Get<platform::Button>(*header, "chestButton");
    }
}

void MenuWindowBinder::BindLogo(MenuSceneObjects& scene) {
    auto* logo = scene.Window<LogoWindow>("LogoWindow");
    if (!logo) return;
    GameObject& root = logo->gameObject();
    logo->typeWindow = TypeWindow::Logo;
    logo->warWindow = scene.Window<WarWindow>("WarWindow");
    logo->nameWindow = scene.Window<NameWriteLineWindow>("NameWriteLineWindow");
    // The loader becomes a component of its own node inside the logo window, but its status text
    // is searched from the window's root, so the text may sit anywhere in that tree. Without a
    // "loader" node the window's loader field is left untouched.
    if (GameObject* loaderObject = WidgetLookup::Find(root, "loader")) {
        auto& loader = loaderObject->AddComponent<LogoDataLoader>();
        loader.statusText = Get<platform::Text>(root, "statusText");
        logo->loader = &loader;
    }
    logo->failedLoadCanvasInfo = WidgetLookup::Find(root, "failedLoadCanvasInfo");
    logo->versionText = Get<platform::Text>(root, "versionText");
    logo->background = Get<platform::Image>(root, "background");
    logo->logoIcon = Get<platform::Image>(root, "logoIcon");
    // The listener is tied to the node by name, so renaming "TryAgainLoad" in the menu data would
    // cut the retry button off from its method.
    ButtonBinding::OnClick(root, "TryAgainLoad", *logo, &LogoWindow::TryAgainLoad);
}

void MenuWindowBinder::BindName(MenuSceneObjects& scene) {
    auto* name = scene.Window<NameWriteLineWindow>("NameWriteLineWindow");
    if (!name) return;
    GameObject& root = name->gameObject();
    const MenuSceneLayout::Settings& settings = scene.assets.menuScene.settings;
    // The name window gets both windows that may follow it, the terms and the war window; either
    // is null when its tree is absent.
    name->termsServiceWindow = scene.Window<TermsServiceWindow>("TermsServiceWindow");
    name->warWindow = scene.Window<WarWindow>("WarWindow");
    name->namePanel = TransformOf(root, "namePanel");
    name->nameInputField = Get<platform::InputField>(root, "nameInputField");
    name->background = Get<platform::Image>(root, "background");
    name->confirmButton = Get<platform::Button>(root, "confirmButton");
    name->gray = settings.gray;
    name->backgroundColor = settings.backgroundColor;
    // The layout's limit has to be zero or more here, because a negative number cast to size_t
    // becomes huge: -1 would turn into the largest size_t.
    name->nameCharacterLimit = static_cast<size_t>(settings.nameCharacterLimit);
    // The same node is used twice: above its Button is stored for the window's own use, and here
    // its click is bound to ConfirmName.
    ButtonBinding::OnClick(root, "confirmButton", *name, &NameWriteLineWindow::ConfirmName);
}

void MenuWindowBinder::BindTerms(MenuSceneObjects& scene) {
    auto* terms = scene.Window<TermsServiceWindow>("TermsServiceWindow");
    if (!terms) return;
    GameObject& root = terms->gameObject();
    terms->warWindow = scene.Window<WarWindow>("WarWindow");
    terms->termsPanel = TransformOf(root, "termsPanel");
    terms->backGround = Get<platform::Image>(root, "backGround");
    // The colour and the address come from the menu layout's settings, so they change with the
    // data file and not with the code. SettingsWindow is given the same terms address, which keeps
    // the two in step.
    terms->backGroundColor = scene.assets.menuScene.settings.backGroundColor;
    terms->termsOfUseAddress = scene.assets.menuScene.settings.termsOfUseAddress;
    ButtonBinding::OnClick(root, "ConfirmTerms", *terms, &TermsServiceWindow::ConfirmTerms);
    ButtonBinding::OnClick(root, "OpenTerms", *terms, &TermsServiceWindow::OpenTerms);
}

void MenuWindowBinder::BindQuit(MenuSceneObjects& scene) {
    auto* quit = scene.Window<QuitWindow>("QuitWindow");
    if (!quit) return;
    // Quit and Close are nodes of the same tree, bound to the methods of the same names.
    ButtonBinding::OnClick(quit->gameObject(), "Quit", *quit, &QuitWindow::Quit);
    ButtonBinding::OnClick(quit->gameObject(), "Close", *quit, &QuitWindow::Close);
}

// The notice is built under the App when the connection goes, from its own copy of the tree.
void MenuWindowBinder::BindConnectionNotice(MenuSceneObjects& scene) {
    const WidgetNode* node = scene.assets.menuScene.Window("NetworkConnectionWindow");
    if (!node) return;
    // The lambda captures the node tree by value, so the template can still build the notice after
    // this scene and its assets are gone. A reference to *node would tie it to their lifetime.
    platform::Template notice{node->name, [tree = *node](GameObject& holder) {
                                  GameObject& root =
                                      WidgetTreeBuilder::Build(holder.GetEngine(), tree, holder.transform());
                                  root.AddComponent<NetworkConnectionWindow>();
                                  // The freshly built notice is left inactive, so it does not show
                                  // until something activates it.
                                  root.SetActive(false);
                              }};
    // A later load's App goes away when it awakes; the device's one keeps the same notice.
    if (App* device = App::Instance(scene.engine)) device->conectionWindowTemplate = notice;
    // The move has to come last, since the device's App above is given a copy of the same
    // template. On a first load Instance may give null, and then only this App gets the notice.
    scene.app->conectionWindowTemplate = std::move(notice);
}

void MenuWindowBinder::BindHeader(MenuSceneObjects& scene) {
    GameObject* header = scene.Root("MenuHeader");
    if (!header) return;
    // The stats component is made here rather than in AddWindows because the header is not one of
    // the manager's windows.
    MenuStatsCanvas& stats = header->AddComponent<MenuStatsCanvas>();
    stats.energy = Get<platform::Text>(*header, "energy");
    stats.coin = Get<platform::Text>(*header, "coin");
    stats.premCoin = Get<platform::Text>(*header, "premCoin");
    stats.energyController = scene.energyController;
    // Kept in the scene for BindBootstrap. Without a header it keeps its earlier value, which is
    // null by default.
    scene.menuStats = &stats;
}

void MenuWindowBinder::BindSettings(MenuSceneObjects& scene) {
    auto* settings = scene.Window<SettingsWindow>("SettingsWindow");
    GameObject* header = scene.Root("MenuHeader");
    // The gear sits in the header, not in the settings tree, so it is handled before the early
    // return. That way a menu without a settings window still gets its gear switched off.
    if (auto* gear = header ? Get<platform::Button>(*header, "settingsButton") : nullptr) {
        gear->interactable = settings != nullptr;
        if (settings) ButtonBinding::OnClick(*gear, *scene.manager, &UIManager::OpenTargetWindow, *settings);
    }
    if (!settings) return;
    GameObject& root = settings->gameObject();
    settings->typeWindow = TypeWindow::SettingsWindow;
    settings->puchSlider = Get<platform::Slider>(root, "puchSlider");
    settings->pushStatusTest = Get<platform::Text>(root, "pushStatusTest");
    settings->statusSignInText = Get<platform::Text>(root, "statusSignInText");
    settings->loginButton = Get<platform::Button>(root, "loginButton");
    settings->logoutButton = Get<platform::Button>(root, "logoutButton");
    settings->audioSoundBar = scene.soundBar;
    settings->termsOfUseAddress = scene.assets.menuScene.settings.termsOfUseAddress;
    settings->privacyPolicyAddress = scene.assets.menuScene.settings.privacyPolicyAddress;
    // The sliders and value texts lie in the settings tree but belong to the sound bar, which is a
    // scene object of its own. scene.soundBar must be set whenever the settings window exists, as
    // it is dereferenced here.
    AudioSoundBar& bar = *scene.soundBar;
    bar.MusicBar = Get<platform::Slider>(root, "MusicBar");
    bar.SoundBar = Get<platform::Slider>(root, "SoundBar");
    bar.currentMusicValue = Get<platform::Text>(root, "currentMusicValue");
    bar.currentVolumeValue = Get<platform::Text>(root, "currentVolumeValue");
    ButtonBinding::OnClick(root, "Close", *settings, &SettingsWindow::Close);
    ButtonBinding::OnClick(root, "logoutButton", *settings, &SettingsWindow::Logout);
    ButtonBinding::OnClick(root, "OpenTermOfUse", *settings, &SettingsWindow::OpenTermOfUse);
    ButtonBinding::OnClick(root, "OpenPrivacyPolicy", *settings, &SettingsWindow::OpenPrivacyPolicy);
    // The slider's new value is ignored because PushAlarmChanged takes no argument. The listener
    // holds a Ref and tests it, so a change that arrives after the window is destroyed does
    // nothing.
    if (auto* push = settings->puchSlider.Get())
        push->onValueChanged.AddListener([target = platform::Ref<SettingsWindow>(settings)](float) {
            if (target) target->PushAlarmChanged();
        });
}

void MenuWindowBinder::BindMenuBar(MenuSceneObjects& scene) {
    GameObject* bar = scene.Root("MenuBar");
    if (!bar) return;
    for (const MenuSection& section : kMenuSections) {
        GameObject* node = WidgetLookup::Find(*bar, section.node);
        // A section left out of the bar's tree is skipped and the others are still bound.
        if (!node) continue;
        MenuButton& menuButton = node->AddComponent<MenuButton>();
        menuButton.uIManager = scene.manager;
        menuButton.typeWindow = section.type;
        menuButton.icon = WidgetLookup::Get<platform::Image>(*node, "icon");
        menuButton.name = WidgetLookup::Get<platform::Text>(*node, "name");
        menuButton.button = node->GetComponent<platform::Button>();
        // The button is registered before the tests below, so the manager also knows the sections
        // that cannot be pressed.
        scene.manager->menuButtons.push_back(&menuButton);
        platform::Button* button = menuButton.button.Get();
        if (!button) continue;
        // Sections whose windows do not exist yet are drawn but cannot be pressed.
        Window* target = SectionWindow(scene, section.type);
        button->interactable = target != nullptr;
        if (!button->interactable) continue;
        // A click does two things through separate listeners: the manager opens the section's
        // window and the menu button updates its colours. Unpressable sections get neither.
        ButtonBinding::OnClick(*button, *scene.manager, &UIManager::OpenTargetWindow, *target);
        ButtonBinding::OnClick(*button, menuButton, &MenuButton::SetColorText);
    }
}

// The section types do not always match the root names: UnitWindow is found under "UnitShopWindow"
// and TowerShopWindow under "TowersShopWindow". Types that are no menu section, such as Logo or
// QuitWindow, fall to the default and give null.
Window* MenuWindowBinder::SectionWindow(const MenuSceneObjects& scene, TypeWindow type) {
    switch (type) {
        case TypeWindow::WarWindow:
            return scene.Window<WarWindow>("WarWindow");
        case TypeWindow::ShopWindow:
            return scene.Window<ShopWindow>("ShopWindow");
        case TypeWindow::UnitWindow:
            return scene.Window<UnitShopWindow>("UnitShopWindow");
        case TypeWindow::TowerShopWindow:
            return scene.Window<TowersShopWindow>("TowersShopWindow");
        case TypeWindow::InventoryWindow:
            return scene.Window<InventoryWindow>("InventoryWindow");
        default:
            return nullptr;
    }
}

void MenuWindowBinder::BindWar(MenuSceneObjects& scene) {
    // The related windows are passed as they are found, so the war window's binder may receive
    // null for the quit, name or search window.
    if (auto* war = scene.Window<WarWindow>("WarWindow"))
        WarWindowBinder::BindWarWindow(*war, {scene.Window<QuitWindow>("QuitWindow"),
                                              scene.Window<NameWriteLineWindow>("NameWriteLineWindow"),
                                              scene.Window<SearchWindow>("SearchWindow"), scene.lobby});
}

void MenuWindowBinder::BindSearch(MenuSceneObjects& scene) {
    // The tips are handed over from the assets, and the lobby is the same object that BindLobby
    // wires up later in the sequence.
    if (auto* search = scene.Window<SearchWindow>("SearchWindow"))
        WarWindowBinder::BindSearchWindow(*search, scene.lobby, scene.assets.tipSettings);
}

void MenuWindowBinder::BindConfirm(MenuSceneObjects& scene) {
    if (auto* confirm = scene.Window<ConfirmWindow>("ConfirmWindow"))
        ConfirmWindowBinder::Bind(*confirm, nullptr);
}

void MenuWindowBinder::BindUnits(MenuSceneObjects& scene) {
    auto* units = scene.Window<UnitShopWindow>("UnitShopWindow");
    if (!units) return;
    auto* confirm = scene.Window<ConfirmWindow>("ConfirmWindow");
    const BaseAssets& bases = scene.assets.catalogue->BaseAssets;
    // Only the first base asset is shown in the unit window. It is the same one SceneAssets::Load
    // checks the unit tree against, so the two must go on using the same index. An empty list
    // passes null instead of reading bases[0].
    UnitWindowBinder::Bind(*units, scene.assets.unitTree, bases.empty() ? nullptr : bases[0].get(),
                           confirm ? confirm->GetComponent<ConfirmUnit>() : nullptr,
                           confirm ? confirm->GetComponent<ConfirmSkill>() : nullptr);
}

void MenuWindowBinder::BindLobby(MenuSceneObjects& scene) {
    // The lobby is a scene object without a root of its own, so it is bound even when there is no
    // war window, and then receives null for it.
    WarWindowBinder::BindLobby(*scene.lobby, scene.Window<WarWindow>("WarWindow"), scene.bootstrap,
                               scene.assets.menuScene);
}

void MenuWindowBinder::BindShop(MenuSceneObjects& scene) {
    auto* shop = scene.Window<ShopWindow>("ShopWindow");
    // The shop must be bound before MakePurchaser, which copies the limited offer that
    // BindShopWindow stores in it. The purchaser is made even without a shop window, and is then
    // given a null one.
    if (shop) ShopWindowBinder::BindShopWindow(*shop);
    if (auto* popup = scene.Window<LimitedPopupWindow>("LimitedPopupWindow"))
        ShopWindowBinder::BindLimitedPopup(*popup, scene.manager);
    ShopWindowBinder::MakePurchaser(scene.engine, shop, scene.energyController);
}

void MenuWindowBinder::BindBootstrap(MenuSceneObjects& scene) {
    Bootstrap& bootstrap = *scene.bootstrap;
    bootstrap.uIManager = scene.manager;
    bootstrap.logoWindow = scene.Window<LogoWindow>("LogoWindow");
    bootstrap.warWindow = scene.Window<WarWindow>("WarWindow");
    bootstrap.inventoryWindow = scene.Window<InventoryWindow>("InventoryWindow");
    bootstrap.unitWindow = scene.Window<UnitShopWindow>("UnitShopWindow");
    // Both fields take the one component made by BindHeader, or null when the menu has no header.
    bootstrap.menuStats = scene.menuStats;
    bootstrap.menuStatsCanvas = scene.menuStats;
    bootstrap.soundBar = scene.soundBar;
    bootstrap.energyController = scene.energyController;
    bootstrap.notificationWindow = scene.Window<NotificationWindow>("NotificationWindow");
    bootstrap.limitedPopupWindow = scene.Window<LimitedPopupWindow>("LimitedPopupWindow");
    // Uses the same setting as the name window, so that both apply one limit to a player's name.
    bootstrap.nameCharacterLimit = static_cast<size_t>(scene.assets.menuScene.settings.nameCharacterLimit);
}

}  // namespace varnhold
