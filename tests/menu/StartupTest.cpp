/*
 * Exercises the menu's start-up: the first frame leads to the logo, or past it when a battle has
 * just ended, and the logo leads to the name dialog, the terms and home as far as the prefs
 * require. StartupScene adds these windows to the shared menu scene and, unless told not to, runs
 * that first frame in its constructor. Tests then move simulated time on and read the manager's
 * current and popup windows to see where the player has arrived. Others call Bootstrap directly
 * for the limited offer, the account and the level-up flag, or App for the lost-connection notice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestWindows.h"
#include "menu/AuthManager.h"
#include "menu/Bootstrap.h"
#include "menu/ILimitedOfferPopup.h"
#include "menu/IMenuTutorial.h"
#include "menu/LogoDataLoader.h"
#include "menu/LogoWindow.h"
#include "menu/NameWriteLineWindow.h"
#include "menu/NetworkConnectionWindow.h"
#include "menu/TermsServiceWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace varnhold {
namespace {

using platform::GameObject;

// The first-run windows made in code around the framework's test windows, with the set-up object last.
struct StartupScene : testing::MenuTestWindows {
    // With `start` false the first frame is left to the test, which can first set the prefs, App
    // state or Bootstrap fields that start-up reads in it.
    explicit StartupScene(bool start = true) {
        auth = &engine.CreateGameObject("AuthManager").AddComponent<AuthManager>();
        // The order matters: MakeName() stores its window in `logo` and MakeTerms() stores its own
        // in `name`, so each needs the one before it.
        MakeLogo();
        MakeName();
        MakeTerms();
        bootstrap = &engine.CreateGameObject("Bootstrap").AddComponent<Bootstrap>();
        bootstrap->uIManager = manager;
        bootstrap->logoWindow = logo;
        bootstrap->warWindow = home;
        // Home was opened by the framework fixture; a fresh start has nothing open yet.
        home->Unsubscribe(*home);
        manager->currentWindow = nullptr;
        if (start) Frame();
    }

    void Frame() { engine.Step(1.0 / 60.0); }
    // Steps frames of real time, recording each status text change.
    void Watch(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            Frame();
            // `seen` begins with one empty string, so back() is valid from the first frame. Only a
            // change from the last entry is stored, which lets the same text appear again later,
            // as "Get game progress." does when its dots start over.
            if (status->text != seen.back()) seen.push_back(status->text);
        }
    }

    void MakeLogo() {
        logo = &engine.CreateGameObject("LogoWindow").AddComponent<LogoWindow>();
        GameObject& loaderObject = engine.CreateGameObject("loader", &logo->transform());
        loader = &loaderObject.AddComponent<LogoDataLoader>();
        status =
            &engine.CreateGameObject("statusText", &loaderObject.transform()).AddComponent<platform::Text>();
        loader->statusText = status;
        // The loader's object is inactive until start-up, so no status text has been written when
        // a test begins with `start` false.
        loaderObject.SetActive(false);
        logo->loader = loader;
        logo->versionText =
            &engine.CreateGameObject("versionText", &logo->transform()).AddComponent<platform::Text>();
        logo->logoIcon =
            &engine.CreateGameObject("logoIcon", &logo->transform()).AddComponent<platform::Image>();
        logo->warWindow = home;
        manager->windows.push_back(logo);
    }
    void MakeName() {
        name = &engine.CreateGameObject("NameWriteLineWindow").AddComponent<NameWriteLineWindow>();
        field = &engine.CreateGameObject("nameInputField", &name->transform())
                     .AddComponent<platform::InputField>();
        GameObject& confirmObject = engine.CreateGameObject("ConfirmName", &name->transform());
        confirmObject.AddComponent<platform::Image>();
        confirm = &confirmObject.AddComponent<platform::Button>();
        name->nameInputField = field;
        name->confirmButton = confirm;
        name->warWindow = home;
        name->nameCharacterLimit = 20;
        logo->nameWindow = name;
        manager->windows.push_back(name);
    }
    void MakeTerms() {
        terms = &engine.CreateGameObject("TermsServiceWindow").AddComponent<TermsServiceWindow>();
        terms->warWindow = home;
        terms->termsOfUseAddress = "https://varnhold.example/terms";
        name->termsServiceWindow = terms;
        manager->windows.push_back(terms);
    }
    // The field needs the focus before it takes text, and the typed text reaches it in the frame
    // that follows. Text is added to what the field already holds; a test that wants a fresh name
    // has to delete the old one first.
    void Type(const std::string& text) {
        field->ActivateInputField();
        engine.input().TypeText(text);
        Frame();
    }

    AuthManager* auth = nullptr;
    Bootstrap* bootstrap = nullptr;
    LogoWindow* logo = nullptr;
    LogoDataLoader* loader = nullptr;
    platform::Text* status = nullptr;
    NameWriteLineWindow* name = nullptr;
    platform::InputField* field = nullptr;
    platform::Button* confirm = nullptr;
    TermsServiceWindow* terms = nullptr;
    std::vector<std::string> seen{""};
};

TEST(StartupTest, FreshStartShowsTheLoadingTextsThenTheNameDialogWhileTheLogoFades) {
    StartupScene scene;
    EXPECT_TRUE(scene.logo->isActive());
    EXPECT_EQ(scene.manager->currentWindow.Get(), scene.logo);
    EXPECT_EQ(scene.app->TypeScene, TypeScene::Menu);
    EXPECT_EQ(scene.logo->versionText->text, "v." + scene.engine.application().version());
    ASSERT_TRUE(scene.auth->newPlayer);
    // The dialog's opening is bracketed: still closed after about 2.75 s, open by about 2.85 s.
    scene.Watch(2.75);
    EXPECT_FALSE(scene.name->isActive());
    scene.Watch(0.1);
    // After the initial empty text come one round of one to three dots for the first message and
    // two rounds for the second, nine changes in all. A skipped or repeated step would alter the
    // list.
    EXPECT_EQ(scene.seen, (std::vector<std::string>{
                              "", "Loading your data.", "Loading your data..", "Loading your data...",
                              "Get game progress.", "Get game progress..", "Get game progress...",
                              "Get game progress.", "Get game progress..", "Get game progress..."}));
    EXPECT_TRUE(scene.name->isActive());
    EXPECT_EQ(scene.manager->popupWindow.Get(), scene.name);
    EXPECT_TRUE(scene.logo->isActive());  // fading over the dialog
    // About 6.55 s after the start the fade is over: the logo is hidden and its icon rests at
    // kLogoY.
    scene.Watch(3.7);
    EXPECT_FALSE(scene.logo->isActive());
    EXPECT_EQ(scene.logo->logoIcon->transform().localPosition().y, LogoWindow::kLogoY);
}

TEST(StartupTest, WithANameAndAcceptedTermsTheLogoLeadsHome) {
    // Start-up is held back so that the stored name and terms are in place before the first frame
    // looks for them.
    StartupScene scene(false);
    scene.engine.Prefs().SetString("Name", "Ann");
    scene.engine.Prefs().SetString("Terms", "true");
    EXPECT_TRUE(AuthManager::IsNewPlayer(platform::PlayerPrefs{}));
    EXPECT_FALSE(AuthManager::IsNewPlayer(scene.engine.Prefs()));
    // Set by hand, since the AuthManager was created before the prefs above were written.
    scene.auth->newPlayer = false;
    scene.Frame();
    scene.engine.Advance(2.9);
    EXPECT_FALSE(scene.name->isActive());
    EXPECT_EQ(scene.manager->currentWindow.Get(), scene.home);
    // The scene's constructor removed the entry left by the shared fixture, so 1 means home was
    // opened once on this path; a second entry would make one press of back close it twice.
    EXPECT_EQ(scene.Entries(*scene.home), 1u);
}

TEST(StartupTest, NameDialogBlocksConfirmUntilAUsableNameIsTyped) {
    StartupScene scene;
    scene.name->Open();
    scene.Frame();
    EXPECT_FALSE(scene.confirm->interactable);
    EXPECT_EQ(scene.confirm->image()->color, scene.name->gray);
    // Three spaces fill the field but make no name, so confirm must look at more than whether the
    // text is empty.
    scene.Type("   ");
    EXPECT_FALSE(scene.confirm->interactable);
    // One Backspace for each space typed, so that "A" is the whole text afterwards.
    scene.engine.input().Backspace();
    scene.engine.input().Backspace();
    scene.engine.input().Backspace();
    scene.Type("A");
    EXPECT_TRUE(scene.confirm->interactable);
    EXPECT_EQ(scene.confirm->image()->color, platform::Color::white());
    scene.engine.input().Backspace();
    // The key press is handled in a frame; the deletions further up get theirs from the Frame()
    // inside Type().
    scene.Frame();
    EXPECT_FALSE(scene.confirm->interactable);
}

TEST(StartupTest, ConfirmingANameKeepsItCleanedAndLeadsToTheTermsThenHome) {
    StartupScene scene;
    scene.name->Open();
    // Cleaning drops the control byte, the angle brackets and the invalid last byte, shrinks the
    // run of spaces to one and trims both ends, which leaves "Ann bLee". The prefs and the account
    // must both receive this form and not the typed one.
    scene.Type("  Ann\x01  <b>Lee\xff  ");
    scene.name->ConfirmName();
    EXPECT_EQ(scene.engine.Prefs().GetString("Name"), "Ann bLee");
    EXPECT_EQ(scene.app->PlayerAccount().NickName, "Ann bLee");
    // Confirm is locked as soon as the name is kept, while the dialog is still closing. The terms
    // take its place within the next 1.05 s.
    EXPECT_FALSE(scene.confirm->interactable);
    scene.engine.Advance(1.05);
    EXPECT_FALSE(scene.name->isActive());
    ASSERT_TRUE(scene.terms->isActive());
    EXPECT_EQ(scene.manager->popupWindow.Get(), scene.terms);

    std::vector<std::string> opened;
    // Records the last argument, which is the address, and reports success, so nothing is opened
    // on the machine that runs the test.
    scene.engine.application().SetLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    scene.terms->OpenTerms();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://varnhold.example/terms"}));
    // A file address is not passed on to the launcher, so the count stays at the one web address
    // opened before.
    scene.terms->termsOfUseAddress = "file:///etc/passwd";
    scene.terms->OpenTerms();
    EXPECT_EQ(opened.size(), 1u);

    // Accepting writes the string "true" to the prefs, the same value other tests store to skip
    // this dialog; the window itself closes with a delay, as the name dialog does.
    scene.terms->ConfirmTerms();
    EXPECT_EQ(scene.engine.Prefs().GetString("Terms"), "true");
    scene.engine.Advance(1.05);
    EXPECT_FALSE(scene.terms->isActive());
    EXPECT_EQ(scene.manager->popupWindow.Get(), nullptr);
    EXPECT_EQ(scene.manager->currentWindow.Get(), scene.home);
    // The next name dialog starts from the stored name, unlocked.
    scene.field->SetTextWithoutNotify("");
    scene.name->Open();
    EXPECT_EQ(scene.field->text(), "Ann bLee");
    EXPECT_TRUE(scene.confirm->interactable);
}

TEST(StartupTest, AStrayConfirmWithoutANameKeepsNothing) {
    StartupScene scene;
    scene.name->Open();
    // The text is set without a change notification and ConfirmName() is called directly, so the
    // button's lock plays no part and the method's own check has to refuse the blank name. The
    // account keeps "Player" and the dialog stays open.
    scene.field->SetTextWithoutNotify(" \t ");
    scene.name->ConfirmName();
    EXPECT_FALSE(scene.engine.Prefs().HasKey("Name"));
    EXPECT_EQ(scene.app->PlayerAccount().NickName, "Player");
    EXPECT_TRUE(scene.name->isActive());
}

TEST(StartupTest, AcceptedTermsAndAnOpenInventoryReturnThereAfterTheName) {
    StartupScene scene;
    testing::SectionWindow& inventory =
        scene.engine.CreateGameObject("inventory").AddComponent<testing::SectionWindow>();
    // This window is not in the manager's list, so it is given its manager by hand before Open()
    // makes it the current window.
    inventory.uiManager = scene.manager;
    inventory.Open();
    // With an inventory to return to and the terms already accepted, closing the name dialog leads
    // back there and neither to the terms nor to home.
    scene.name->inventoryWindow = &inventory;
    scene.engine.Prefs().SetString("Terms", "true");
    scene.name->Open();
    scene.name->Close();
    EXPECT_FALSE(scene.terms->isActive());
    EXPECT_EQ(scene.manager->currentWindow.Get(), &inventory);
    EXPECT_EQ(scene.manager->popupWindow.Get(), nullptr);
}

// Records how Bootstrap uses the offer popup. Open() only counts, replacing SectionWindow's
// version, so the popup does not become the current window or join the back list. Both
// Initialize() forms append to `timers`, which keeps their order.
struct Popup : testing::SectionWindow, ILimitedOfferPopup {
    std::vector<float> timers;  // -1: the default duration
    int opens = 0;
    void Initialize() override { timers.push_back(-1.0f); }
    void Initialize(float timerSeconds) override { timers.push_back(timerSeconds); }
    void Open() override { ++opens; }
};

// Fixes the clock at noon, so a test sets the age of an offer just by moving its start time back.
// `scene` must come first, because `popup` and `account` are taken from it. Its first frame has
// run before the popup is connected, so start-up leaves no trace in the popup's records.
struct OfferTest : ::testing::Test {
    StartupScene scene;
    Popup& popup = scene.engine.CreateGameObject("offer").AddComponent<Popup>();
    PlayerAccount& account = scene.app->PlayerAccount();
    platform::DateTime now = platform::DateTime(2026, 3, 10, 12, 0, 0);

    OfferTest() {
        scene.bootstrap->limitedPopupWindow = &popup;
        scene.engine.SetNow(now);
    }
};

TEST_F(OfferTest, ANewPeriodStartsCountingAndOnlyAnOldPlayerSeesThePopup) {
    // Both 31 hours and the MinValue() used further down are old enough to begin a new period,
    // which moves the start time to now.
    account.limitedOfferLastStartTime = now - platform::TimeSpan::FromHours(31);
    account.newPlayer = true;
    scene.bootstrap->LimitedOfferInit();
    EXPECT_EQ(popup.opens, 0);
    EXPECT_EQ(account.limitedOfferCountEntry, 1);
    EXPECT_EQ(account.limitedOfferLastStartTime, now);
    account.limitedOfferLastStartTime = platform::DateTime::MinValue();
    account.newPlayer = false;
    scene.bootstrap->LimitedOfferInit();
    EXPECT_EQ(popup.opens, 1);
    // The popup was shown, so the count is back at 0, whereas the new player's start, which showed
    // nothing, was counted as 1.
    EXPECT_EQ(account.limitedOfferCountEntry, 0);
    EXPECT_EQ(popup.timers, (std::vector<float>{-1.0f, -1.0f}));
}

TEST_F(OfferTest, WithinARunningOfferThePopupShowsEveryThirdStart) {
    // 2 h 30.5 s into the offer: 3 h 59 min 29.5 s are left, which rounds to the even 14370 s.
    account.limitedOfferLastStartTime = now - platform::TimeSpan::FromSeconds(2 * 3600 + 30.5);
    // From 1 the first start counts to 2, the second reaches the third place, shows the popup and
    // resets to 0, and the last counts to 1. That gives {2, 0, 1} and a single opening.
    account.limitedOfferCountEntry = 1;
    std::vector<int> counts;
    for (int i = 0; i < 3; ++i) {
        scene.bootstrap->LimitedOfferInit();
        counts.push_back(account.limitedOfferCountEntry);
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(popup.opens, 1);
    // The 7230.5 s gone and the 14369.5 s left add up to 21600 s, an offer of six hours.
    EXPECT_EQ(popup.timers.front(), 14370.0f);
}

TEST_F(OfferTest, BetweenTheOfferAndTheNextPeriodNothingHappens) {
    // Ten hours is past the six-hour offer but too early for a new period. The count is set to 2
    // because a running offer would show the popup at that value, so an unchanged 2 proves that
    // the start was ignored.
    account.limitedOfferLastStartTime = now - platform::TimeSpan::FromHours(10);
    account.limitedOfferCountEntry = 2;
    scene.bootstrap->LimitedOfferInit();
    EXPECT_EQ(account.limitedOfferCountEntry, 2);
    EXPECT_TRUE(popup.timers.empty());
}

struct Tutorial : platform::Behaviour, IMenuTutorial {
    int started = 0;
    void Initialize() override { ++started; }
};

TEST(StartupTest, ReturningFromABattleOpensHomeOrAfterATutorialLevelUpTheUnitWindow) {
    for (bool levelUp : {false, true}) {
        // Held back because the first frame must find the App as a finished battle leaves it:
        // TypeScene::Game makes start-up skip the logo.
        StartupScene scene(false);
        Tutorial& tutorial = scene.engine.CreateGameObject("tutorial").AddComponent<Tutorial>();
        testing::SectionWindow& units =
            scene.engine.CreateGameObject("units").AddComponent<testing::SectionWindow>();
        scene.manager->windows.push_back(&units);
        scene.bootstrap->unitWindow = &units;
        scene.bootstrap->menuTutorial = &tutorial;
        scene.app->TypeScene = TypeScene::Game;
        scene.app->_battleType = BattleType::Tutorial;
        scene.app->lvlUp = levelUp;
        scene.Frame();
        EXPECT_FALSE(scene.logo->isActive());
        // The cast gives both branches a common type, since pointers to two different window
        // classes do not convert to each other.
        EXPECT_EQ(scene.manager->currentWindow.Get(), levelUp ? static_cast<Window*>(&units) : scene.home);
        EXPECT_EQ(tutorial.started, levelUp ? 1 : 0);
        // Start-up uses up the level-up flag and sets the scene type back to Menu.
        EXPECT_FALSE(scene.app->lvlUp);
        EXPECT_EQ(scene.app->TypeScene, TypeScene::Menu);
    }
}

TEST(StartupTest, PlayerAccountInitFillsTheAccountKeepingTheConfirmedName) {
    StartupScene scene;
    PlayerAccount& account = scene.app->PlayerAccount();
    // The stored name is cleaned on its way into the account: the delete character at its end is
    // dropped, leaving "Zoe".
    scene.engine.Prefs().SetString("Name", "Zoe\x7f");
    ASSERT_TRUE(scene.bootstrap->PlayerAccountInit(account.NewPlayer(), true));
    EXPECT_TRUE(account.isInitialize);
    EXPECT_EQ(account.NickName, "Zoe");
    // An empty dictionary passed with false is turned down, and the result tells the caller so.
    EXPECT_FALSE(scene.bootstrap->PlayerAccountInit(AccountDictionary{}, false));
}

TEST(StartupTest, HasLevelUpReadsTheStoredFlag) {
    StartupScene scene;
    EXPECT_FALSE(scene.bootstrap->HasLevelUp());
    // Only the value 1 counts as a level-up; a missing key and a 2 both read as false.
    scene.engine.Prefs().SetInt("LevelUp", 2);
    EXPECT_FALSE(scene.bootstrap->HasLevelUp());
    scene.engine.Prefs().SetInt("LevelUp", 1);
    EXPECT_TRUE(scene.bootstrap->HasLevelUp());
}

TEST(StartupTest, TheLostConnectionNoticeComesOnceAndGoesWhenTheConnectionReturns) {
    StartupScene scene;
    scene.app->uiManager = scene.manager;
    // App makes the notice from this template, a name and a function that adds the window
    // component to the new object.
    scene.app->conectionWindowTemplate = {
        "Connection", [](GameObject& object) { object.AddComponent<NetworkConnectionWindow>(); }};
    scene.app->CheckNetworkConnection();
    EXPECT_FALSE(scene.app->window);  // reachable: nothing
    scene.engine.application().SetInternetReachability(platform::NetworkReachability::NotReachable);
    EXPECT_TRUE(scene.app->isLostNetworkConnection());
    scene.app->CheckNetworkConnection();
    ASSERT_TRUE(scene.app->lostConnectionWindow);
    // Keeps its own reference to the notice, which turns false once the object is destroyed. The
    // later checks can then follow this one object whatever App does with its field.
    platform::Ref<GameObject> notice = scene.app->window;
    scene.app->CheckNetworkConnection();  // still the one notice
    EXPECT_EQ(scene.app->window, notice);
    EXPECT_EQ(scene.manager->notificationWindow.Get(), scene.app->lostConnectionWindow.Get());
    scene.engine.Advance(0.5);
    EXPECT_TRUE(notice);
    scene.engine.application().SetInternetReachability(
        platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The test makes no further call to CheckNetworkConnection(): the notice goes as frames pass,
    // within 0.1 s of the connection's return, and frees the manager's notification slot.
    scene.engine.Advance(0.1);
    EXPECT_FALSE(notice);
    EXPECT_TRUE(scene.app->networkWasConnect);
    EXPECT_EQ(scene.manager->notificationWindow.Get(), nullptr);
}

}  // namespace
}  // namespace varnhold
