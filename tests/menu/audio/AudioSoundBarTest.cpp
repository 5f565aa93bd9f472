/*
 * Checks the two volume sliders and what hangs on them: the number shown, the mixer level in
 * decibels and the on/off switches of the audio component. Build wires up the widgets and
 * initializes the bar, which reads the stored volumes, so a test that needs stored values sets
 * them before calling Build. Slider moves then go through the bar to the mixer and the audio
 * component. The last test saves to a real file and reads it back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "menu/audio/AudioEngine.h"
#include "menu/audio/AudioSoundBar.h"
#include "menu/audio/AudioTestData.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace varnhold {
namespace {

using platform::Slider;
using platform::Text;

class AudioSoundBarTest : public ::testing::Test {
protected:
    // Takes the options so that a derived fixture can give the engine a preferences file.
    explicit AudioSoundBarTest(platform::EngineOptions options = {}) : engine(std::move(options)) {}

    // Called by each test and not from SetUp, so that preferences can be stored first. The sliders
    // and texts have to be assigned before Initialize, which fills them.
    void Build() {
        auto shipped = testing::ShippedAudioData();
        audio = &engine.CreateGameObject("AudioEngine")
                     .AddComponent<AudioEngine>(shipped.audioDataBase, shipped.settings);
        bar = &engine.CreateGameObject("bars").AddComponent<AudioSoundBar>();
        bar->MusicBar = &engine.CreateGameObject("music").AddComponent<Slider>();
        bar->SoundBar = &engine.CreateGameObject("sound").AddComponent<Slider>();
        bar->currentMusicValue = &engine.CreateGameObject("musicText").AddComponent<Text>();
        bar->currentVolumeValue = &engine.CreateGameObject("soundText").AddComponent<Text>();
        bar->Initialize();
    }
    float Level(const char* group) {
        // Starts as NaN, which equals nothing, so an unknown group also fails the comparison in
        // the caller.
        float value = std::numeric_limits<float>::quiet_NaN();
        EXPECT_TRUE(engine.Mixer().GetFloat(group, value)) << group;
        return value;
    }
    Slider& MusicBar() { return *bar->MusicBar; }
    Slider& SoundBar() { return *bar->SoundBar; }

    platform::Engine engine;
    // Both pointers are null until Build has run, and the slider helpers above go through the
    // second one.
    AudioEngine* audio = nullptr;
    AudioSoundBar* bar = nullptr;
};

TEST(AudioSoundBarLevels, VolumeToDecibels) {
    // The level is -50 + 40 * volume, with the volume held between 0 and 1. So 0.25 gives -40, and
    // 3.0 counts as 1.0 and gives -10.
    const std::pair<float, float> table[] = {{-0.5f, -50.0f}, {0.0f, -50.0f}, {0.25f, -40.0f},
                                             {0.5f, -30.0f},  {1.0f, -10.0f}, {3.0f, -10.0f}};
    for (const auto& [volume, decibels] : table)
        EXPECT_FLOAT_EQ(AudioSoundBar::VolumeToDecibels(volume), decibels) << volume;
}

TEST_F(AudioSoundBarTest, FirstStartUsesTheDefaults) {
    Build();
    EXPECT_FLOAT_EQ(MusicBar().value(), 0.5f);
    EXPECT_FLOAT_EQ(SoundBar().value(), 0.5f);
    // The text shows the volume in tenths, so 0.5 reads "5".
    EXPECT_EQ(bar->currentMusicValue->text, "5");
    EXPECT_EQ(bar->currentVolumeValue->text, "5");
    EXPECT_TRUE(audio->IsOnMusic());
    EXPECT_TRUE(audio->IsOnSound());
    EXPECT_TRUE(bar->previousStatusMusic);
    EXPECT_TRUE(bar->previousStatusSound);
    EXPECT_FLOAT_EQ(Level("Music"), -30.0f);
    EXPECT_FLOAT_EQ(Level("Sound"), -30.0f);
    EXPECT_FALSE(engine.Prefs().HasKey("Music"));  // nothing is stored until the settings close
}

TEST_F(AudioSoundBarTest, StoredVolumesAreReadBack) {
    engine.Prefs().SetFloat("Music", 0.1f);  // exactly the threshold counts as off
    engine.Prefs().SetFloat("Sound", 0.8f);
    Build();
    EXPECT_FLOAT_EQ(MusicBar().value(), 0.1f);
    EXPECT_FLOAT_EQ(SoundBar().value(), 0.8f);
    EXPECT_EQ(bar->currentMusicValue->text, "1");
    EXPECT_EQ(bar->currentVolumeValue->text, "8");
    EXPECT_FALSE(audio->IsOnMusic());
    EXPECT_TRUE(audio->IsOnSound());
    EXPECT_FALSE(bar->previousStatusMusic);
    // A volume of 0.1 counts as off for the switch, yet its level is still set: -50 + 40 * 0.1 =
    // -46.
    EXPECT_FLOAT_EQ(Level("Music"), -46.0f);
    EXPECT_FLOAT_EQ(Level("Sound"), -18.0f);
}

TEST_F(AudioSoundBarTest, ADamagedStoredVolumeStaysInRange) {
    // A number out of range is pulled to the nearest end, here 1.0 and "10". NaN has no nearest
    // end and falls back to the default of 0.5.
    engine.Prefs().SetFloat("Music", 7.0f);
    engine.Prefs().SetFloat("Sound", std::numeric_limits<float>::quiet_NaN());
    Build();
    EXPECT_FLOAT_EQ(MusicBar().value(), 1.0f);
    EXPECT_EQ(bar->currentMusicValue->text, "10");
    EXPECT_FLOAT_EQ(SoundBar().value(), 0.5f);
    EXPECT_FLOAT_EQ(Level("Sound"), -30.0f);
}

TEST_F(AudioSoundBarTest, SliderMovesSetTheLevelAndSwitchOnlyOnChange) {
    Build();
    SoundBar().SetValue(0.1f);
    EXPECT_FALSE(audio->IsOnSound());
    EXPECT_EQ(bar->currentVolumeValue->text, "1");
    EXPECT_FLOAT_EQ(Level("Sound"), -46.0f);
    // Just above the threshold of 0.1, which is enough to switch the sound back on.
    SoundBar().SetValue(0.11f);
    EXPECT_TRUE(audio->IsOnSound());

    engine.AudioLog().Clear();
    MusicBar().SetValue(0.9f);  // still on: the music is not restarted
    EXPECT_TRUE(engine.AudioLog().PlayedOn("Music").empty());
    EXPECT_FLOAT_EQ(Level("Music"), -14.0f);
    // The log still holds no music at this point. Going off and then to 0.3 crosses the threshold
    // upwards once, which gives the single restart counted below.
    MusicBar().SetValue(0.0f);
    EXPECT_FALSE(audio->IsOnMusic());
    MusicBar().SetValue(0.3f);
    EXPECT_TRUE(audio->IsOnMusic());
    EXPECT_EQ(engine.AudioLog().PlayedOn("Music").size(), 1u);  // back on: restarted once

    bar->ChangeMusicVolume(std::numeric_limits<float>::quiet_NaN());  // ignored
    EXPECT_EQ(bar->currentMusicValue->text, "3");
    // Still the level for 0.3: -50 + 12 = -38.
    EXPECT_FLOAT_EQ(Level("Music"), -38.0f);
}

// The same fixture with preferences kept in a real file, which is deleted after the test.
class AudioSoundBarFileTest : public AudioSoundBarTest {
protected:
    // Static, because the options are needed to construct the base class, before this object
    // exists.
    static platform::EngineOptions WithFile() {
        platform::EngineOptions options;
        options.prefsFile = File();
        return options;
    }
    static std::filesystem::path File() {
        // The process id keeps test processes running side by side apart. Within one process the
        // path stays the same, so writing, rereading and removing meet the same file.
        return std::filesystem::temp_directory_path() /
               ("varnhold-soundbar-" + std::to_string(getpid()) + ".json");
    }
    AudioSoundBarFileTest() : AudioSoundBarTest(WithFile()) {}
    ~AudioSoundBarFileTest() override { std::filesystem::remove(File()); }
};

TEST_F(AudioSoundBarFileTest, SavingStoresBothSlidersAndWritesTheFile) {
    Build();
    MusicBar().SetValue(0.2f);
    SoundBar().SetValue(0.7f);
    bar->SaveSettingsVolume();
    // A second preferences object reads from disk, so this shows that the values reached the file
    // and not just the engine's memory.
    platform::PlayerPrefs reread(File(), nullptr);
    EXPECT_FLOAT_EQ(reread.GetFloat("Music"), 0.2f);
    EXPECT_FLOAT_EQ(reread.GetFloat("Sound"), 0.7f);
}

}  // namespace
}  // namespace varnhold
