/*
 * Checks how the audio JSON is turned into sounds, music and settings, with the shipped data as
 * the starting point. Good input is either that data untouched or with one clip list emptied. Bad
 * input is made by changing one spot in a new copy, loading it and comparing the complete error
 * text. A result tests as true on success; on failure it carries the message in its error field.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "menu/audio/AudioDataBaseLoader.h"
#include "menu/audio/AudioTestData.h"

namespace varnhold {
namespace {

using Json = nlohmann::json;

// Parses the file anew on each call, so a caller may alter what it gets. If the file cannot be
// opened, the parser throws on the empty input and the test fails there.
Json ShippedDocument() {
    std::ifstream in(std::filesystem::path(VARNHOLD_SOURCE_DATA_DIR) / "audio.json");
    return Json::parse(in);
}

TEST(AudioDataBaseLoader, TheShippedDataCoversEveryEventAndBothScenes) {
    auto loaded = testing::ShippedAudioData();
    ASSERT_TRUE(loaded);
    const SoundStorage& sounds = loaded.audioDataBase.Sounds;
    // Comparing with the number of enum names makes this fail when an event is added to the enum
    // but not to the data.
    EXPECT_EQ(sounds.Count(), EnumNames<TypeSoundEvent>::names.size());
    const EventSoundSettings* spawn = sounds.Find(TypeSoundEvent::SpawnUnit);
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->TypeSource, TypeSource::Battle);
    // Stops the test on a wrong size, because the next lines index into the list.
    ASSERT_EQ(spawn->Sounds.size(), 3u);
    EXPECT_EQ(spawn->Sounds[1].name, "unit_spawn_2");
    EXPECT_FLOAT_EQ(spawn->Sounds[1].length, 0.5f);
    EXPECT_EQ(loaded.audioDataBase.Music.Find(TypeScene::Menu)->name, "menu_theme");
    EXPECT_EQ(loaded.audioDataBase.Music.Find(TypeScene::Game)->name, "battle_theme");
    EXPECT_TRUE(loaded.settings.soundEnabled);
    EXPECT_TRUE(loaded.settings.musicEnabled);
}

TEST(AudioDataBaseLoader, AnEmptyClipListIsAllowed) {
    Json document = ShippedDocument();
    document["sounds"]["Buy"]["clips"] = Json::array();
    auto loaded = AudioDataBaseLoader::LoadJson(document, "audio.json");
    ASSERT_TRUE(loaded) << loaded.error;
    // The emptied event keeps its entry: Find still returns it, with no clips inside.
    EXPECT_TRUE(loaded.audioDataBase.Sounds.Find(TypeSoundEvent::Buy)->Sounds.empty());
}

// One edit to a good document, paired with the complete message it must produce.
struct DamageCase {
    std::function<void(Json&)> damage;
    const char* error;
};

TEST(AudioDataBaseLoader, DamagedDataNamesTheFileEntryAndField) {
    // Messages run from the outside in: file, dotted entry, then the quoted field. A wrong channel
    // on Win gives "audio.json", "sounds.Win", "channel". A missing top-level section has no entry
    // part, as with "settings".
    const DamageCase cases[] = {
        {[](Json& d) { d["sounds"]["Win"]["channel"] = "Speaker"; },
         "audio.json: sounds.Win: field \"channel\" must be one of Music, Effects, UI, Battle"},
        {[](Json& d) { d["sounds"].erase("KillThem"); }, "audio.json: sounds: field \"KillThem\" is missing"},
        {[](Json& d) { d["sounds"]["Lose"]["clips"][0] = "nope"; },
         "audio.json: sounds.Lose: field \"clips[0]\" names no clip of \"clips\" (\"nope\")"},
        {[](Json& d) { d["sounds"]["Lose"]["clips"][0] = 3; },
         "audio.json: sounds.Lose: field \"clips[0]\" must be a clip name"},
        {[](Json& d) { d["sounds"]["NotYet"]["clips"] = "not_yet_buzz"; },
         "audio.json: sounds.NotYet: field \"clips\" must be a list"},
        {[](Json& d) { d["sounds"]["Jump"] = d["sounds"]["Win"]; },
         "audio.json: sounds: field \"Jump\" is not known"},
        {[](Json& d) { d["sounds"]["Win"]["volume"] = 1; },
         "audio.json: sounds.Win: field \"volume\" is not known"},
        {[](Json& d) { d["clips"]["coins"] = -1; },
         "audio.json: clips: field \"coins\" must be greater than 0"},
        {[](Json& d) { d["clips"]["coins"] = "long"; },
         "audio.json: clips: field \"coins\" must be a number"},
        {[](Json& d) { d["music"].erase("Game"); }, "audio.json: music: field \"Game\" is missing"},
        {[](Json& d) { d["music"]["Menu"] = "silence"; },
         "audio.json: music: field \"Menu\" names no clip of \"clips\" (\"silence\")"},
        {[](Json& d) { d["settings"]["soundEnabled"] = "yes"; },
         "audio.json: settings: field \"soundEnabled\" must be true or false"},
        {[](Json& d) { d.erase("settings"); }, "audio.json: field \"settings\" is missing"},
        {[](Json& d) { d["clips"] = Json::object(); }, "audio.json: clips: must name at least one clip"},
        {[](Json& d) { d = Json::array(); }, "audio.json: must hold one JSON object"},
    };
    for (const auto& c : cases) {
        // Each case starts from an undamaged document, so an earlier edit cannot cause a later
        // message.
        Json document = ShippedDocument();
        c.damage(document);
        auto loaded = AudioDataBaseLoader::LoadJson(document, "audio.json");
        EXPECT_FALSE(loaded) << c.error;
        // The whole text is compared, so rewording a message in the loader means changing the
        // table too.
        EXPECT_EQ(loaded.error, c.error);
        EXPECT_EQ(loaded.audioDataBase.Sounds.Count(), 0u) << c.error;  // nothing half-loaded
    }
}

TEST(AudioDataBaseLoader, UnreadableOrMalformedFilesAreReported) {
    auto missing = AudioDataBaseLoader::LoadFile("/nonexistent/audio.json");
    // The prefix is the bare file name, while the path that was tried stands at the end.
    EXPECT_EQ(missing.error, "audio.json: cannot be read from /nonexistent/audio.json");
    auto malformed = AudioDataBaseLoader::LoadText("{\"clips\": ", "audio.json");
    // Finding the text at position 0 is a prefix check, which leaves the rest of the message open.
    EXPECT_EQ(malformed.error.rfind("audio.json: is not valid JSON", 0), 0u) << malformed.error;
}

}  // namespace
}  // namespace varnhold
