/*
 * Checks the playback state of AudioSource: whether it plays, its position, looping and volume.
 * Time moves only through Advance, so the positions are exact and no real waiting is involved.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"

using varnhold::platform::AudioClip;
using varnhold::platform::AudioRecorder;
using varnhold::platform::AudioSource;

TEST(AudioSource, WithoutAClipPlaysNothing) {
    AudioRecorder recorder;
    AudioSource source("Sound", &recorder);
    source.Play();
    source.Stop();          // nothing was playing: nothing to record
    source.SetMute(false);  // unchanged: nothing to record
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(recorder.Records().empty());
}

TEST(AudioSource, PlayStartsFromTheBeginningAndAClipEndsByItself) {
    AudioSource source("Sound");  // no recorder: nothing is kept, state still works
    source.SetClip(AudioClip{"hit", 1.0f});
    source.Play();
    source.Advance(0.75f);
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    source.Play();
    EXPECT_EQ(source.time(), 0.0f);
    // Counts from the restart: without the reset the position would be 0.75 + 0.5 = 1.25, past the
    // end of the clip.
    source.Advance(0.5f);
    EXPECT_TRUE(source.isPlaying());
    // Reaching the length exactly, 0.5 + 0.5 = 1.0, already ends the clip.
    source.Advance(0.5f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

TEST(AudioSource, ALoopedClipWrapsAround) {
    AudioSource source("Music");
    source.SetClip(AudioClip{"theme", 2.0f});
    source.SetLoop(true);
    source.Play();
    // Two full rounds of 2 s take up 4 s, which leaves 1 s into the third.
    source.Advance(5.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 1.0f);
}

TEST(AudioSource, VolumeStaysBetweenZeroAndOne) {
    AudioSource source("Music");
    EXPECT_EQ(source.volume(), 1.0f);
    source.SetVolume(0.25f);
    EXPECT_EQ(source.volume(), 0.25f);
    source.SetVolume(3.0f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_EQ(source.volume(), 0.0f);
    // NaN must not be stored; the volume still reads 0, as the call before left it.
    source.SetVolume(std::nanf(""));
    EXPECT_EQ(source.volume(), 0.0f);
}
