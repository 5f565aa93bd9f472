/*
 * Checks that AudioMixer holds values only for the names given to its constructor, each starting
 * at 0.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/audio/AudioMixer.h"

using varnhold::platform::AudioMixer;

TEST(AudioMixer, OnlyExposedParametersCanBeSetAndRead) {
    AudioMixer mixer({"Music", "Sound"});
    float level = 99.0f;
    ASSERT_TRUE(mixer.GetFloat("Music", level));
    EXPECT_EQ(level, 0.0f);
    EXPECT_TRUE(mixer.SetFloat("Music", -30.0f));
    EXPECT_TRUE(mixer.SetFloat("Sound", -50.0f));
    ASSERT_TRUE(mixer.GetFloat("Music", level));
    EXPECT_EQ(level, -30.0f);
    ASSERT_TRUE(mixer.GetFloat("Sound", level));
    EXPECT_EQ(level, -50.0f);

    EXPECT_FALSE(mixer.SetFloat("music", -10.0f));  // names are exact
    EXPECT_FALSE(mixer.SetFloat("Master", -10.0f));
    // 7 is a marker: a failed read must leave the caller's variable as it was.
    level = 7.0f;
    EXPECT_FALSE(mixer.GetFloat("Master", level));
    EXPECT_EQ(level, 7.0f);

    // NaN is refused even for an exposed name, and the earlier -30 stays.
    EXPECT_FALSE(mixer.SetFloat("Music", std::numeric_limits<float>::quiet_NaN()));
    ASSERT_TRUE(mixer.GetFloat("Music", level));
    EXPECT_EQ(level, -30.0f);
}
