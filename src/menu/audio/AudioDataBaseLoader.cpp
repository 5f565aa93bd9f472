/*
 * Turns an audio JSON document into the sound and music tables and the on/off settings. LoadFile
 * and LoadText both go through LoadDocument to LoadJson, which makes one loader per load to hold
 * the file name, the error and the clip table. The sections are read in a fixed order, clips
 * first, because sounds and music refer to clips by name. The first section that fails ends the
 * load.
 */
#include "menu/audio/AudioDataBaseLoader.h"

#include <fmt/format.h>

namespace varnhold {

namespace {

using Json = nlohmann::json;

constexpr std::array<std::pair<TypeScene, std::string_view>, 2> sceneKeys{
    {{TypeScene::Menu, "Menu"}, {TypeScene::Game, "Game"}}};

}  // namespace

AudioDataBaseLoader::Result AudioDataBaseLoader::LoadFile(const std::filesystem::path& path) {
    return LoadDocument(platform::DataDocument::Load(path));
}

AudioDataBaseLoader::Result AudioDataBaseLoader::LoadText(std::string_view text,
                                                          const std::string& fileName) {
    return LoadDocument(platform::DataDocument::Parse(text, fileName));
}

AudioDataBaseLoader::Result AudioDataBaseLoader::LoadDocument(const platform::DataDocument::Result& parsed) {
    if (!parsed) return {{}, {}, parsed.error};
    return LoadJson(*parsed.document, parsed.fileName);
}

AudioDataBaseLoader::Result AudioDataBaseLoader::LoadJson(const Json& document, const std::string& fileName) {
    AudioDataBaseLoader loader(fileName);
    Result result;
    // A failed read returns empty tables with the error, so what was filled in before the fault
    // does not reach the caller.
    if (!loader.Read(document, result)) return {{}, {}, loader.error};
    return result;
}

bool AudioDataBaseLoader::Read(const Json& document, Result& result) {
    if (!document.is_object()) {
        error = fmt::format("{}: must hold one JSON object", file);
        return false;
    }
    JsonEntryReader top(document, file, error, "");
    // The && chain sets the order: ReadClips must have filled the clip table before FindClip is
    // used by the next two. Unknown top-level keys are looked for last, once each section has been
    // asked for.
    return ReadClips(top) && ReadSounds(top, result.audioDataBase.Sounds) &&
           ReadMusic(top, result.audioDataBase.Music) && ReadSettings(top, result.settings) &&
           top.CheckKnownKeys();
}

bool AudioDataBaseLoader::ReadClips(JsonEntryReader& top) {
    const Json* table = top.Object("clips");
    if (!table) return false;
    JsonEntryReader reader(*table, file, error, "clips");
    for (const auto& item : table->items()) {
        const std::string& name = item.key();
        if (name.empty()) return reader.FailEntry("a clip name must not be empty");
        // Skipped before its value is read, so an entry such as "_note" may hold anything. It does
        // not count as a clip either: a table with nothing else fails the check below.
        if (name[0] == '_') continue;
        platform::AudioClip clip{name, 0.0f};
        if (!reader.Float(name, clip.length, 0.0f, true)) return false;
        clips.emplace(name, clip);
    }
    if (clips.empty()) return reader.FailEntry("must name at least one clip");
    return true;
}

// Copies the clip out of the table, so the stored sounds and music do not depend on the loader,
// which is gone after the load.
bool AudioDataBaseLoader::FindClip(JsonEntryReader& reader, const std::string& path, const Json& value,
                                   platform::AudioClip& clip) {
    if (!value.is_string()) return reader.Fail(path, "must be a clip name");
    auto it = clips.find(value.get_ref<const std::string&>());
    if (it == clips.end())
        return reader.Fail(path,
                           fmt::format("names no clip of \"clips\" (\"{}\")", value.get<std::string>()));
    clip = it->second;
    return true;
}

bool AudioDataBaseLoader::ReadSounds(JsonEntryReader& top, SoundStorage& sounds) {
    const Json* table = top.Object("sounds");
    if (!table) return false;
    JsonEntryReader reader(*table, file, error, "sounds");
    // Every event is listed; an empty clip list is how an event is kept silent.
    for (size_t i = 0; i < EnumNames<TypeSoundEvent>::names.size(); ++i) {
        // The position in the name list doubles as the enum value in the cast below, so the names
        // must stand in the order of the enum, which must count from zero without gaps.
        const std::string_view name = EnumNames<TypeSoundEvent>::names[i];
        const Json* entry = reader.Object(name);
        if (!entry) return false;
        EventSoundSettings settings;
        if (!ReadSound(*entry, name, settings)) return false;
        sounds.Set(static_cast<TypeSoundEvent>(i), std::move(settings));
    }
    return reader.CheckKnownKeys();
}

bool AudioDataBaseLoader::ReadSound(const Json& entry, std::string_view eventName,
                                    EventSoundSettings& settings) {
    JsonEntryReader reader(entry, file, error, fmt::format("sounds.{}", eventName));
    reader.Enum("channel", settings.TypeSource, EnumNames<TypeSource>::names);
    const Json* list = reader.List("clips");
    if (!list) return false;
    // Sized in advance so that FindClip can write each clip into its own slot, in file order. A
    // clip listed twice keeps both slots.
    settings.Sounds.resize(list->size());
    // The index goes into the fault's path: an unknown name in the second place is reported at
    // "clips[1]".
    for (size_t i = 0; i < list->size(); ++i)
        if (!FindClip(reader, fmt::format("clips[{}]", i), (*list)[i], settings.Sounds[i])) return false;
    return reader.CheckKnownKeys();
}

bool AudioDataBaseLoader::ReadMusic(JsonEntryReader& top, BackgroundSoundStorage& music) {
    const Json* table = top.Object("music");
    if (!table) return false;
    JsonEntryReader reader(*table, file, error, "music");
    for (const auto& [scene, key] : sceneKeys) {
        std::string name;
        if (!reader.Text(key, name)) return false;
        platform::AudioClip clip;
        // The name is wrapped in a JSON value again so that music goes through the same lookup and
        // gets the same fault message as the sounds.
        if (!FindClip(reader, std::string(key), Json(name), clip)) return false;
        music.Set(scene, clip);
    }
    return reader.CheckKnownKeys();
}

// AudioEngine changes these two flags itself in IsOnSound and IsOnMusic, so the values read here
// are only a starting state.
bool AudioDataBaseLoader::ReadSettings(JsonEntryReader& top, AudioSettings& settings) {
    const Json* table = top.Object("settings");
    if (!table) return false;
    JsonEntryReader reader(*table, file, error, "settings");
    reader.Bool("soundEnabled", settings.soundEnabled);
    reader.Bool("musicEnabled", settings.musicEnabled);
    return reader.CheckKnownKeys();
}

}  // namespace varnhold
