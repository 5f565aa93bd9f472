/*
 * Synthesizes the game's sound clips and checks the raw samples for length, loudness and
 * difference from one another. Clip names and lengths come from the shipped audio data, so a clip
 * added there without a score of its own fails here. The remaining tests cover the end of the
 * music loops and clips with an unknown name or no usable length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "frontend/audio/ClipSynthesizer.h"
#include "menu/audio/AudioTestData.h"

namespace varnhold {
namespace {

constexpr int kRate = 8000;

// Collects sounds and music in one map by clip name, so a clip used by several events or scenes is
// checked once.
std::map<std::string, platform::AudioClip> ShippedClips() {
    std::map<std::string, platform::AudioClip> clips;
    auto shipped = testing::ShippedAudioData();
    for (const auto& [event, settings] : shipped.audioDataBase.Sounds)
        for (const auto& clip : settings.Sounds) clips.emplace(clip.name, clip);
    for (const auto& [scene, clip] : shipped.audioDataBase.Music) clips.emplace(clip.name, clip);
    return clips;
}

int Peak(const std::vector<int16_t>& samples, size_t from, size_t to) {
    int peak = 0;
    // Widening to int first lets -32768 become 32768, which int16_t cannot hold.
    for (size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::abs(int{samples[i]}));
    return peak;
}

TEST(ClipSynthesizerTest, EveryShippedClipIsOursAudibleDistinctAndAsLongAsTheDataSays) {
    const ClipSynthesizer synth(kRate);
    std::set<std::vector<int16_t>> seen;
    for (const auto& [name, clip] : ShippedClips()) {
        EXPECT_FALSE(ClipSynthesizer::Score(name).empty()) << name << " has no score of its own";
        const std::vector<int16_t> samples = synth.Synthesize(clip);
        // Two samples belong to each time step: half a second at 8000 Hz gives 8000 values.
        EXPECT_EQ(samples.size(), 2 * static_cast<size_t>(clip.length * kRate)) << name;
        EXPECT_GT(Peak(samples, 0, samples.size()), 1000) << name << " is (nearly) silent";
        EXPECT_TRUE(seen.insert(samples).second) << name << " sounds exactly like another clip";
    }
    EXPECT_EQ(seen.size(), 22u);
}

TEST(ClipSynthesizerTest, MusicLoopsWithoutAClickAtTheSeam) {
    const ClipSynthesizer synth(kRate);
    for (const char* name : {"menu_theme", "battle_theme"}) {
        const auto clips = ShippedClips();
        const std::vector<int16_t> samples = synth.Synthesize(clips.at(name));
        // The last notes have faded out by the loop's end.
        EXPECT_LT(Peak(samples, samples.size() - 40, samples.size()), 300) << name;
    }
}

TEST(ClipSynthesizerTest, UnknownOrDamagedClipsStillGiveSoundOfTheirLength) {
    const ClipSynthesizer synth(kRate);
    // An unknown name has to be audible too; 8000 is the full size of this half-second clip.
    EXPECT_GT(Peak(synth.Synthesize({"not_ours", 0.5f}), 0, 8000), 1000);
    EXPECT_TRUE(synth.Synthesize({"click_1", 0.0f}).empty());
    EXPECT_TRUE(synth.Synthesize({"click_1", -3.0f}).empty());
}

}  // namespace
}  // namespace varnhold
