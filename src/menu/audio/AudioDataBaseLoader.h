#pragma once
// Loads the audio data file (clips, the sound of every event, the music of each scene kind, the on/off
// settings) and checks every field; a fault gives a message naming the file, the entry and the field.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "menu/audio/AudioDataBase.h"
#include "menu/audio/AudioSettings.h"
#include "platform/data/DataDocument.h"
#include "platform/data/JsonEntryReader.h"

namespace varnhold {

class AudioDataBaseLoader {
public:
    using Json = nlohmann::json;

    struct Result {
        AudioDataBase audioDataBase;
        AudioSettings settings;
        std::string error;  // empty when loading succeeded
        explicit operator bool() const { return error.empty(); }
    };

    static Result LoadFile(const std::filesystem::path& path);
    // `fileName` is the name the messages use ("audio.json").
    static Result LoadText(std::string_view text, const std::string& fileName);
    static Result LoadJson(const Json& document, const std::string& fileName);

private:
    using JsonEntryReader = platform::JsonEntryReader;

    explicit AudioDataBaseLoader(std::string fileName) : file(std::move(fileName)) {}

    static Result LoadDocument(const platform::DataDocument::Result& parsed);
    bool Read(const Json& document, Result& result);
    bool ReadClips(JsonEntryReader& top);
    bool ReadSounds(JsonEntryReader& top, SoundStorage& sounds);
    bool ReadSound(const Json& entry, std::string_view eventName, EventSoundSettings& settings);
    bool ReadMusic(JsonEntryReader& top, BackgroundSoundStorage& music);
    bool ReadSettings(JsonEntryReader& top, AudioSettings& settings);
    // The clip of that name from the clip table, or a fault of the field at `path`.
    bool FindClip(JsonEntryReader& reader, const std::string& path, const Json& value,
                  platform::AudioClip& clip);

    std::string file;
    std::string error;
    std::map<std::string, platform::AudioClip, std::less<>> clips;
};

}  // namespace varnhold
