/*
 * Plays clips through SDL and measures what comes out by letting SDL's disk driver write the mixed
 * samples to a file. The fixture points SDL at that file through environment variables, which
 * therefore have to be set before an output is opened. A test opens an output, plays on a channel
 * and hands the output to PeakWritten, which closes it and reads the file back. The last test asks
 * for a driver that does not exist and expects a reason.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "frontend/audio/SdlAudioOutput.h"
#include "menu/audio/AudioEngine.h"
#include "menu/audio/AudioSoundBar.h"
#include "menu/audio/AudioTestData.h"
#include "platform/core/Engine.h"

namespace varnhold {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test's duration.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name(name) {
        // The old value is copied, because setenv may overwrite or move the text getenv points to.
        // An unset variable stays apart from one set to an empty text, so the destructor can unset
        // it again.
        if (const char* was = std::getenv(name)) previous = was;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

// SDL's disk audio driver: the mixed samples go to a file instead of a sound card.
class SdlAudioOutputTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side from writing to the same file.
    SdlAudioOutputTest()
        : file(fs::temp_directory_path() / ("varnhold-audio-" + std::to_string(getpid()) + ".raw")),
          driver("SDL_AUDIODRIVER", "disk"),
          target("SDL_DISKAUDIOFILE", file.string()) {}
    ~SdlAudioOutputTest() override { fs::remove(file); }

    std::unique_ptr<SdlAudioOutput> OpenOutput() {
        std::string error;
        auto output = SdlAudioOutput::Open(error);
        EXPECT_TRUE(output) << error;
        return output;
    }
    // Lets the driver write a while, closes the device and returns the peak sample it wrote.
    int PeakWritten(std::unique_ptr<SdlAudioOutput> output) {
        // SDL mixes on a thread of its own, so real time has to pass before there is anything to
        // measure. The device is closed before the file is read, so that nothing is still being
        // written.
        std::this_thread::sleep_for(std::chrono::milliseconds(350));
        output.reset();
        std::ifstream in(file, std::ios::binary);
        int peak = 0;
        int16_t sample = 0;
        size_t count = 0;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
            peak = std::max(peak, std::abs(int{sample}));
            ++count;
        }
        // Guards the silence test: a peak of 0 has to come from samples written as zeros, not from
        // an empty file.
        EXPECT_GT(count, 1000u) << "the driver wrote nothing";
        return peak;
    }

    // The file has to be declared before target, whose initialiser uses its path.
    fs::path file;
    ScopedEnv driver;
    ScopedEnv target;
};

TEST_F(SdlAudioOutputTest, ASoundEventOfTheGameWritesSamples) {
    auto output = OpenOutput();
    ASSERT_TRUE(output);
    platform::Engine engine;
    engine.Scenes().Register(0, "menu", nullptr);
    engine.SetAudioOutput(output.get());
    auto shipped = testing::ShippedAudioData();
    auto& audio = engine.CreateGameObject("AudioEngine")
                      .AddComponent<AudioEngine>(shipped.audioDataBase, shipped.settings);
    audio.IsOnMusic(false);
    audio.Play(TypeSoundEvent::ButtonClick);
    EXPECT_GT(PeakWritten(std::move(output)), 1000);
    // PeakWritten has destroyed the output by now, so the engine must not keep its pointer.
    engine.SetAudioOutput(nullptr);
}

TEST_F(SdlAudioOutputTest, AMutedChannelWritesSilence) {
    auto output = OpenOutput();
    ASSERT_TRUE(output);
    output->SetMute("UI", true);
    // The fanfare is played after the mute, so the channel's state has to apply to clips that
    // start later.
    output->Play("UI", {"win_fanfare", 1.0f}, false);
    EXPECT_EQ(PeakWritten(std::move(output)), 0);
}

TEST_F(SdlAudioOutputTest, TheSoundLevelScalesEveryChannelButMusicByItsDecibels) {
    const platform::AudioClip clip{"not_yet_buzz", 0.4f};
    int peaks[2] = {};
    const float levels[2] = {0.0f, AudioSoundBar::VolumeToDecibels(0.5f)};
    for (int i = 0; i < 2; ++i) {
        auto output = OpenOutput();
        ASSERT_TRUE(output);
        output->SetLevel("Sound", levels[i]);
        // Were this level applied to Effects as well, both peaks would shrink to about 0.003 of
        // their size and the first would miss the threshold of 1000.
        output->SetLevel("Music", -50.0f);  // the sound level alone must decide
        // Twice: the second cuts the first off, which must not lose the level.
        output->Play("Effects", clip, false);
        output->Play("Effects", clip, false);
        peaks[i] = PeakWritten(std::move(output));
    }
    ASSERT_GT(peaks[0], 1000);
    // -30 dB is a gain of 10^(-1.5), about 0.0316.
    EXPECT_NEAR(static_cast<double>(peaks[1]) / peaks[0], std::pow(10.0, -1.5), 0.002);
}

TEST(SdlAudioOutputOpenTest, NoDeviceFailsWithAReason) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    std::string error;
    EXPECT_FALSE(SdlAudioOutput::Open(error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace varnhold
