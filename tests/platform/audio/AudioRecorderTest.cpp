/*
 * Checks that an AudioRecorder lists what its sources did in one shared order and, with a limited
 * capacity, holds on to the newest records. In the first test the sources report through a pointer
 * to the recorder, so it is declared before them and outlives them. The second test writes records
 * directly to go past the capacity.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"

using varnhold::platform::AudioAction;
using varnhold::platform::AudioClip;
using varnhold::platform::AudioRecord;
using varnhold::platform::AudioRecorder;
using varnhold::platform::AudioSource;

TEST(AudioRecorder, KeepsWhatEverySourceDidInOrder) {
    AudioRecorder recorder;
    AudioSource music("Music", &recorder);
    AudioSource sound("Sound", &recorder);
    music.SetClip(AudioClip{"menu theme", 90.0f});
    music.Play();
    sound.SetClip(AudioClip{"click", 0.2f});
    sound.Play();
    music.SetMute(true);
    sound.Play();                            // restarts: a second play
    sound.SetClip(AudioClip{"coin", 0.5f});  // a new clip cuts off the one playing
    sound.Play();
    music.SetMute(false);
    music.Stop();

    // Ten calls give eight records: setting the first clip on an idle source records nothing.
    // Replacing click while it plays records a Stop under the old clip's name, whereas playing it
    // again adds only a Play.
    const std::vector<AudioRecord> expected{
        {AudioAction::Play, "Music", "menu theme"},   {AudioAction::Play, "Sound", "click"},
        {AudioAction::Mute, "Music", "menu theme"},   {AudioAction::Play, "Sound", "click"},
        {AudioAction::Stop, "Sound", "click"},        {AudioAction::Play, "Sound", "coin"},
        {AudioAction::Unmute, "Music", "menu theme"}, {AudioAction::Stop, "Music", "menu theme"},
    };
    EXPECT_EQ(recorder.Records(), expected);
    EXPECT_EQ(recorder.PlayedOn("Sound"), (std::vector<std::string>{"click", "click", "coin"}));
    EXPECT_EQ(recorder.PlayedOn("Battle"), std::vector<std::string>{});
    recorder.Clear();
    EXPECT_TRUE(recorder.Records().empty());
}

// A long session keeps only the newest records, oldest first across the wrap, and counts them all.
TEST(AudioRecorder, KeepsOnlyTheNewestRecordsAndCountsEveryOne) {
    // Room for three: of the six records a, b and c are dropped, leaving d, e and theme.
    AudioRecorder recorder(3);
    for (const char* clip : {"a", "b", "c", "d", "e"}) recorder.Record(AudioAction::Play, "UI", clip);
    recorder.Record(AudioAction::Stop, "Music", "theme");

    const std::vector<AudioRecord> expected{{AudioAction::Play, "UI", "d"},
                                            {AudioAction::Play, "UI", "e"},
                                            {AudioAction::Stop, "Music", "theme"}};
    EXPECT_EQ(recorder.Records(), expected);
    EXPECT_EQ(recorder.PlayedOn("UI"), (std::vector<std::string>{"d", "e"}));
    EXPECT_EQ(recorder.TotalRecorded(), 6u);

    // After a wrap, Clear has to reset the count as well: the total is 1 afterwards, not 7.
    recorder.Clear();
    recorder.Record(AudioAction::Play, "UI", "f");
    EXPECT_EQ(recorder.Records(), (std::vector<AudioRecord>{{AudioAction::Play, "UI", "f"}}));
    EXPECT_EQ(recorder.TotalRecorded(), 1u);
}
