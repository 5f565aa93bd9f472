/*
 * Runs a real AudioEngine component inside a platform Engine and judges it mainly by the records
 * its sources leave in the engine's audio log. The fixture registers the scenes; a test then
 * creates the component from shipped or hand-made data, triggers events, settings or scene loads,
 * and compares the log. Creating the component can already leave records, so a test that looks at
 * the whole log clears it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "menu/audio/AudioEngine.h"
#include "menu/audio/AudioTestData.h"
#include "platform/core/Engine.h"

namespace varnhold {
namespace {

using platform::AudioAction;
using platform::AudioClip;
using platform::AudioRecord;

class AudioEngineTest : public ::testing::Test {
protected:
    // Music is chosen by scene name, so these names matter: "Game 1" leads to battle_theme, while
    // "Main Game" holds both words and leads to menu_theme.
    void SetUp() override {
        engine.Scenes().Register(0, "menu", nullptr);
        engine.Scenes().Register(1, "Game 1", nullptr);
        engine.Scenes().Register(2, "Main Game", nullptr);
    }
    AudioEngine& Create(AudioDataBase data, AudioSettings settings = {}) {
        return engine.CreateGameObject("AudioEngine").AddComponent<AudioEngine>(std::move(data), settings);
    }
    AudioEngine& CreateShipped() {
        auto shipped = testing::ShippedAudioData();
        return Create(shipped.audioDataBase, shipped.settings);
    }
    void Load(int scene) {
        engine.Scenes().LoadScene(scene);
        engine.Step(0.1);
    }
    std::vector<AudioRecord> Records() { return engine.AudioLog().Records(); }

    platform::Engine engine;
};

TEST_F(AudioEngineTest, EveryEventPlaysOneOfItsClipsOnItsChannel) {
    AudioEngine& audio = CreateShipped();
    const std::pair<TypeSoundEvent, const char*> channels[] = {
        {TypeSoundEvent::Win, "UI"},
        {TypeSoundEvent::Lose, "UI"},
        {TypeSoundEvent::LvlUp, "UI"},
        {TypeSoundEvent::SpawnUnit, "Battle"},
        {TypeSoundEvent::SpawnTower, "Battle"},
        {TypeSoundEvent::PulingTower, "Battle"},
        {TypeSoundEvent::StartFight, "Battle"},
        {TypeSoundEvent::Buy, "UI"},
        {TypeSoundEvent::UpgradedItem, "UI"},
        {TypeSoundEvent::GetMoney, "Effects"},
        {TypeSoundEvent::OpenChest, "Effects"},
        {TypeSoundEvent::ButtonClick, "UI"},
        {TypeSoundEvent::OpenModalWindow, "UI"},
        {TypeSoundEvent::KillThem, "Battle"},
        {TypeSoundEvent::NotYet, "Effects"},
        {TypeSoundEvent::SpinWheel, "Effects"},
        {TypeSoundEvent::SpinWin, "Effects"},
    };
    // A new event without a row in the table stops the test here instead of going unchecked.
    ASSERT_EQ(std::size(channels), EnumNames<TypeSoundEvent>::names.size());
    for (const auto& [event, channel] : channels) {
        engine.AudioLog().Clear();
        audio.Play(event);
        const std::string name(EnumName(event));
        const std::vector<AudioRecord> records = Records();
        std::vector<AudioRecord> plays;
        // Only plays are counted, because replacing a clip that still sounds also records a Stop,
        // as can happen when Lose follows Win on the UI channel.
        std::copy_if(records.begin(), records.end(), std::back_inserter(plays),
                     [](const AudioRecord& r) { return r.action == AudioAction::Play; });
        ASSERT_EQ(plays.size(), 1u) << name;
        EXPECT_EQ(plays[0].channel, channel) << name;
        const auto& clips = audio.audioDataBase.Sounds.Find(event)->Sounds;
        EXPECT_TRUE(std::any_of(clips.begin(), clips.end(), [&](const AudioClip& clip) {
            return clip.name == plays[0].clip;
        })) << name;
    }
}

TEST_F(AudioEngineTest, TheClipIsPickedFromTheLooksRandomSource) {
    AudioEngine& audio = CreateShipped();
    // The scripted numbers are zero-based clip indexes: 2 gives unit_spawn_3, 0 gives
    // unit_spawn_1, and 7 lies past the end of the list.
    engine.cosmeticRandom().Script({2, 0, 7});
    audio.Play(TypeSoundEvent::SpawnUnit);
    audio.Play(TypeSoundEvent::SpawnUnit);
    audio.Play(TypeSoundEvent::SpawnUnit);  // an index out of range plays nothing
    EXPECT_EQ(engine.AudioLog().PlayedOn("Battle"),
              (std::vector<std::string>{"unit_spawn_3", "unit_spawn_1"}));
    EXPECT_EQ(engine.random().Draws(), 0);  // battles replay the same with sound on or off
}

TEST_F(AudioEngineTest, SoundOffMutesEffectsAndPlaysNothing) {
    AudioEngine& audio = CreateShipped();
    engine.AudioLog().Clear();
    audio.IsOnSound(false);
    EXPECT_FALSE(audio.IsOnSound());
    for (TypeSource type : {TypeSource::Effects, TypeSource::UI, TypeSource::Battle})
        EXPECT_TRUE((*audio.sources.Find(type))->mute());
    EXPECT_FALSE((*audio.sources.Find(TypeSource::Music))->mute());

    // Turning sound off may itself leave mute records, so the log is emptied before checking that
    // the events add nothing.
    engine.AudioLog().Clear();
    for (size_t i = 0; i < EnumNames<TypeSoundEvent>::names.size(); ++i)
        audio.Play(static_cast<TypeSoundEvent>(i));
    EXPECT_TRUE(Records().empty());
    for (TypeSource type : {TypeSource::Effects, TypeSource::UI, TypeSource::Battle})
        EXPECT_FALSE((*audio.sources.Find(type))->clip()) << EnumName(type);  // no clip was assigned

    audio.IsOnSound(true);
    EXPECT_FALSE((*audio.sources.Find(TypeSource::UI))->mute());
    // The log was last cleared before the silent events, so a lone win_fanfare also shows that no
    // UI event among them was kept and played later.
    audio.Play(TypeSoundEvent::Win);
    EXPECT_EQ(engine.AudioLog().PlayedOn("UI"), (std::vector<std::string>{"win_fanfare"}));
}

TEST_F(AudioEngineTest, AnEmptyOrMissingEntryPlaysNothing) {
    AudioDataBase data;
    // Buy has an entry without clips and Lose has no entry at all, which are the two silent cases.
    // Win has a single clip, so the random pick can only be tada.
    data.Sounds.Set(TypeSoundEvent::Buy, {TypeSource::UI, {}});
    data.Sounds.Set(TypeSoundEvent::Win, {TypeSource::UI, {{"tada", 1.0f}}});
    AudioEngine& audio = Create(data);
    engine.AudioLog().Clear();
    audio.Play(TypeSoundEvent::Buy);
    audio.Play(TypeSoundEvent::Lose);
    EXPECT_TRUE(Records().empty());
    audio.Play(TypeSoundEvent::Win);
    audio.Play(TypeSoundEvent::Win);  // a new play cuts off the one before and starts over
    EXPECT_EQ(engine.AudioLog().PlayedOn("UI"), (std::vector<std::string>{"tada", "tada"}));
}

TEST_F(AudioEngineTest, MusicFollowsTheSceneAndSurvivesLoads) {
    AudioEngine& audio = CreateShipped();
    EXPECT_TRUE(audio.isInitialized());
    Load(1);
    Load(2);  // "Main" wins over "Game"
    Load(0);
    // Four plays answer three loads: the first menu_theme belongs to the engine's start, and the
    // last one shows that a load starts the theme again even when the scene before it used the
    // same one.
    EXPECT_EQ(engine.AudioLog().PlayedOn("Music"),
              (std::vector<std::string>{"menu_theme", "battle_theme", "menu_theme", "menu_theme"}));
    EXPECT_EQ(AudioEngine::Instance(engine), &audio);
    EXPECT_TRUE((*audio.sources.Find(TypeSource::Music))->loop());
}

TEST_F(AudioEngineTest, MusicOffMutesAndOnRestartsFromTheBeginning) {
    AudioEngine& audio = CreateShipped();
    Load(1);
    platform::AudioSource& music = **audio.sources.Find(TypeSource::Music);
    // Being ten seconds into the theme lets the time of 0 at the end tell a fresh start from a
    // resume.
    music.Advance(10.0f);
    engine.AudioLog().Clear();

    audio.IsOnMusic(false);
    EXPECT_TRUE(music.mute());
    Load(0);  // no music while off
    EXPECT_TRUE(engine.AudioLog().PlayedOn("Music").empty());

    Load(1);
    music.Advance(10.0f);
    audio.IsOnMusic(true);
    EXPECT_FALSE(music.mute());
    EXPECT_EQ(engine.AudioLog().PlayedOn("Music"), (std::vector<std::string>{"battle_theme"}));
    EXPECT_FLOAT_EQ(music.time(), 0.0f);
}

TEST_F(AudioEngineTest, OneEnginePerDevice) {
    AudioEngine& first = CreateShipped();
    AudioEngine& second = CreateShipped();
    EXPECT_EQ(AudioEngine::Instance(engine), &first);
    EXPECT_FALSE(second.isInitialized());
    engine.AudioLog().Clear();
    engine.Step(0.1);  // the second removes itself at the end of the frame
    // Both objects carry the same name, so the object count is needed as well to show that the
    // second is gone.
    EXPECT_EQ(engine.Find("AudioEngine"), &first.gameObject());
    EXPECT_EQ(engine.ObjectCount(), 1u);

    // The account's coin sound reaches whichever engine is the instance.
    auto moneySound = AudioEngine::MoneySound(engine);
    // The callable is made once and used both before and after the instance is destroyed, so it
    // has to look up the instance on each call rather than rely on the first engine still being
    // there.
    moneySound();
    EXPECT_EQ(engine.AudioLog().PlayedOn("Effects"), (std::vector<std::string>{"coins"}));
    engine.Destroy(&first.gameObject());
    engine.Step(0.1);
    EXPECT_EQ(AudioEngine::Instance(engine), nullptr);
    moneySound();  // no engine left: nothing, and no crash
    EXPECT_EQ(engine.AudioLog().PlayedOn("Effects").size(), 1u);
}

}  // namespace
}  // namespace varnhold
