/*
 * Checks the settings window from the gear button to the stored preferences, pressing sliders and
 * buttons at their places on the screen. SettingsRun writes the preferences, starts the menu and
 * records launched links, and the tests then compare four views of one volume: the slider, its
 * text, the mixer level and the stored value. A volume v is expected as v * 40 - 50 on the mixer
 * and as v * 10 in the text. The sign-in reactions are the exception to the pointer, being called
 * directly on the window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneDevice.h"
#include "menu/SettingsWindow.h"
#include "menu/UIManager.h"
#include "menu/WarWindow.h"
#include "menu/audio/AudioEngine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/WidgetLookup.h"

namespace varnhold {
namespace {

using testing::SceneDevice;

// A later start (name and terms stored) of the real menu, driven by the pointer only.
struct SettingsRun {
    SceneDevice device;
    std::vector<std::vector<std::string>> opened;

    explicit SettingsRun(const std::vector<std::pair<const char*, float>>& stored = {}) {
        // Name, terms and volumes go in before StartMenu, because the start is what applies them.
        platform::PlayerPrefs& prefs = device.engine.Prefs();
        prefs.SetString("Name", "Ann");
        prefs.SetString("Terms", "true");
        for (const auto& [key, value] : stored) prefs.SetFloat(key, value);
        // Keeps the arguments of each launch in opened and reports success. The lambda holds this,
        // so a SettingsRun has to stay where it was built.
        device.engine.application().SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv);
            return true;
        });
        std::string error;
        // Starts through the game itself, so the account fill that SceneDevice::StartMenu adds
        // does not run here. A constructor cannot use ASSERT, hence the EXPECT.
        EXPECT_TRUE(device.game.StartMenu(error)) << error;
        device.engine.Advance(7.0, SceneDevice::kFrame);
    }
    platform::GameObject* Widget(std::string_view name) const {
        auto* settings = device.engine.FindObjectOfType<SettingsWindow>();
        // Null while no settings window is found. Tap turns a null into a test failure, but Text
        // dereferences the result and needs the widget to exist.
        return settings ? WidgetLookup::Find(settings->gameObject(), name) : nullptr;
    }
    // Presses at a fraction of the widget's width, at its middle height.
    void Tap(platform::GameObject* widget, float across = 0.5f) {
        ASSERT_NE(widget, nullptr);
        const auto corners = widget->GetComponent<platform::RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 are opposite each other. On a bar from x 40 to 1040, an across of 0.25
        // presses at 40 + 1000 * 0.25 = 290.
        const platform::Vector2 at{corners[0].x + (corners[2].x - corners[0].x) * across,
                                   (corners[0].y + corners[2].y) * 0.5f};
        device.engine.input().PointerDown(at);
        device.engine.input().PointerUp(at);
        device.Frame();
    }
    void OpenSettings() {
        platform::GameObject* gear = nullptr;
        // The gear lies outside the settings window, where Widget does not look, so all objects
        // are searched by name. With several matches the last one is pressed.
        for (const auto& object : device.engine.AllObjects())
            if (object->name == "settingsButton") gear = object.get();
        Tap(gear);
    }
    std::string Text(std::string_view name) const {
        return Widget(name)->GetComponent<platform::Text>()->text;
    }
    float Level(const char* group) {
        float value = 0.0f;
        EXPECT_TRUE(device.engine.Mixer().GetFloat(group, value));
        return value;
    }
    AudioEngine& audio() { return *AudioEngine::Instance(device.engine); }
};

TEST(SettingsWindowTest, TheGearOpensItWithTheFirstStartsVolumesAndCloseStoresWhatTheSlidersSay) {
    SettingsRun run;
    run.OpenSettings();
    auto* settings = run.device.engine.FindObjectOfType<SettingsWindow>();
    ASSERT_TRUE(settings->isActive());
    EXPECT_EQ(run.device.engine.FindObjectOfType<UIManager>()->currentWindow.Get(), settings);
    // Both texts and both levels agree with a volume of 0.5: 0.5 * 10 = 5 and 0.5 * 40 - 50 = -30.
    EXPECT_EQ(run.Text("currentMusicValue"), "5");
    EXPECT_EQ(run.Text("currentVolumeValue"), "5");
    EXPECT_FLOAT_EQ(run.Level("Music"), -30.0f);
    EXPECT_FLOAT_EQ(run.Level("Sound"), -30.0f);
    EXPECT_TRUE(run.audio().IsOnMusic());
    EXPECT_TRUE(run.audio().IsOnSound());

    run.Tap(run.Widget("SoundBar"), 0.001f);  // all the way down: off
    run.Tap(run.Widget("MusicBar"), 0.999f);
    EXPECT_FALSE(run.audio().IsOnSound());
    EXPECT_EQ(run.Text("currentVolumeValue"), "0");
    // The presses land a thousandth of the width inside the ends, so the levels are about -49.96
    // and -10.04 and not exactly -50 and -10.
    EXPECT_NEAR(run.Level("Sound"), -50.0f, 0.1f);
    EXPECT_NEAR(run.Level("Music"), -10.0f, 0.1f);
    EXPECT_FALSE(run.device.engine.Prefs().HasKey("Sound"));  // only closing stores

    run.Tap(run.Widget("Close"));
    EXPECT_FALSE(settings->isActive());
    EXPECT_EQ(run.device.engine.FindObjectOfType<UIManager>()->currentWindow.Get(),
              run.device.engine.FindObjectOfType<WarWindow>());
    // The fallback of -1 is outside both tolerances, so a key that was not stored fails as well.
    EXPECT_NEAR(run.device.engine.Prefs().GetFloat("Sound", -1.0f), 0.0f, 0.002f);
    EXPECT_NEAR(run.device.engine.Prefs().GetFloat("Music", -1.0f), 1.0f, 0.002f);
}

TEST(SettingsWindowTest, StoredVolumesAreAppliedOnTheNextStartWithPointOneCountingAsOff) {
    SettingsRun run({{"Music", 0.1f}, {"Sound", 0.11f}});
    EXPECT_FALSE(run.audio().IsOnMusic());
    EXPECT_TRUE(run.audio().IsOnSound());
    // Music counts as off, yet its mixer level still follows the stored volume: 0.1 * 40 - 50 =
    // -46.
    EXPECT_FLOAT_EQ(run.Level("Music"), 0.1f * 40.0f - 50.0f);
    run.OpenSettings();
    EXPECT_FLOAT_EQ(run.Widget("MusicBar")->GetComponent<platform::Slider>()->value(), 0.1f);
    EXPECT_EQ(run.Text("currentMusicValue"), "1");

    // Switching music on again restarts the menu's music from its beginning.
    run.device.engine.AudioLog().Clear();
    // Half way is above the 0.1 that counts as off, so this press switches the music on. The log
    // was emptied just before, so one entry means one restart.
    run.Tap(run.Widget("MusicBar"), 0.5f);
    EXPECT_TRUE(run.audio().IsOnMusic());
    EXPECT_EQ(run.device.engine.AudioLog().PlayedOn("Music"), (std::vector<std::string>{"menu_theme"}));
}

TEST(SettingsWindowTest, TheLinksOpenTheirAddressesAndTheSignInReactionsShowTheirTexts) {
    SettingsRun run;
    run.OpenSettings();
    run.Tap(run.Widget("OpenTermOfUse"));
    run.Tap(run.Widget("OpenPrivacyPolicy"));
    ASSERT_EQ(run.opened.size(), 2u);
    // The last launch argument is taken as the address, and the two buttons must not share one.
    EXPECT_NE(run.opened[0].back(), run.opened[1].back());
    // With position 0, rfind can match only at the very start, which makes this a prefix check.
    EXPECT_EQ(run.opened[0].back().rfind("https://", 0), 0u);

    // The login button opens the sign-in window instead; these are the reactions a cloud sign-in would use.
    auto* settings = run.device.engine.FindObjectOfType<SettingsWindow>();
    settings->GoogleLogin();
    EXPECT_FALSE(run.Widget("loginButton")->activeSelf());
    EXPECT_TRUE(run.Widget("statusSignInText")->activeSelf());
    // The first letter is a two-byte character and not an ASCII one, so the comparison needs
    // exactly these bytes.
    EXPECT_EQ(run.Text("statusSignInText"), "\xD0\xA1onnect to our account...");

    settings->FailedSignIn();
    EXPECT_EQ(run.Text("statusSignInText"), "Failed login");
    // The failure text stays for a while before the button returns: it is still there after 0.7
    // seconds and gone by 0.9.
    run.device.engine.Advance(0.7, SceneDevice::kFrame);
    EXPECT_FALSE(run.Widget("loginButton")->activeSelf());
    run.device.engine.Advance(0.2, SceneDevice::kFrame);
    EXPECT_TRUE(run.Widget("loginButton")->activeSelf());
    EXPECT_FALSE(run.Widget("statusSignInText")->activeSelf());
}

}  // namespace
}  // namespace varnhold
