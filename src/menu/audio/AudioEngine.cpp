/*
 * Keeps one audio engine per device and plays clips through one source per channel. Awaking claims
 * the instance slot, builds the sources and then starts the scene music, which is chosen again on
 * each scene load. Event sounds and music both go through the shared sources and settings, and
 * both stay silent until initialization has run.
 */
#include "menu/audio/AudioEngine.h"

#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace varnhold {

AudioEngine::AudioEngine(AudioDataBase audioDataBase, AudioSettings globalSettings)
    : audioDataBase(std::move(audioDataBase)), globalSettings(globalSettings) {}

AudioEngine* AudioEngine::Instance() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? Instance(*engine) : nullptr;
}

AudioEngine* AudioEngine::Instance(const platform::Engine& engine) {
    return engine.GetInstance<AudioEngine>();
}

std::function<void()> AudioEngine::MoneySound(platform::Engine& engine) {
    return EventSound(engine, TypeSoundEvent::GetMoney);
}

// The returned function holds the engine by reference, so the engine must outlive it. The instance
// is looked up at each call, so a missing one just means no sound.
std::function<void()> AudioEngine::EventSound(platform::Engine& engine, TypeSoundEvent sound) {
    return [&engine, sound] {
        if (AudioEngine* audio = Instance(engine)) audio->Play(sound);
    };
}

void AudioEngine::Awake() {
    platform::Engine& engine = GetEngine();
    // A duplicate leaves before claiming the slot or subscribing, so its OnDestroy finds nothing
    // to undo and the first instance stays registered.
    if (AudioEngine* existing = Instance(engine); existing && existing != this) {
        engine.Destroy(&gameObject());
        return;
    }
    engine.SetInstance<AudioEngine>(this);
    engine.DontDestroyOnLoad(gameObject());
    // Sources must exist before Initialize, which starts music on one of them.
    CreateSources();
    Initialize();
}

void AudioEngine::OnDestroy() {
    platform::Engine& engine = GetEngine();
    if (subscribed) engine.Scenes().sceneLoaded.UnsubscribeAll(this);
    if (Instance(engine) == this) engine.SetInstance<AudioEngine>(nullptr);
}

void AudioEngine::CreateSources() {
    platform::AudioRecorder& recorder = GetEngine().AudioLog();
    platform::AudioOutput* output = GetEngine().audioOutput();
    // The index doubles as the enum value, so TypeSource must stay contiguous from 0 and in step
    // with its names.
    for (size_t i = 0; i < EnumNames<TypeSource>::names.size(); ++i) {
        const auto type = static_cast<TypeSource>(i);
        if (Source(type)) continue;
        auto source = std::make_shared<platform::AudioSource>(std::string(EnumName(type)), &recorder, output);
        source->SetLoop(type == TypeSource::Music);
        source->SetMute(type == TypeSource::Music ? !globalSettings.musicEnabled
                                                  : !globalSettings.soundEnabled);
        sources.Set(type, std::move(source));
    }
}

void AudioEngine::Initialize() {
    if (initialized) return;
    // Set before the music call, because PlayBackgroundMusic returns at once while this is false.
    initialized = true;
    PlayBackgroundMusic();
    GetEngine().Scenes().sceneLoaded.Subscribe<&AudioEngine::OnSceneLoaded>(this);
    subscribed = true;
}

void AudioEngine::OnSceneLoaded(const platform::SceneInfo& /*scene*/) { PlayBackgroundMusic(); }

platform::AudioSource* AudioEngine::Source(TypeSource type) const {
    const auto* found = sources.Find(type);
    return found ? found->get() : nullptr;
}

void AudioEngine::PlayBackgroundMusic() {
    if (!initialized || !globalSettings.musicEnabled) return;
    const std::string& name = GetEngine().Scenes().GetActiveScene().name;
    // The match is case-sensitive and "Main" wins: "Game1" gets battle music, while "GameMain" and
    // "Shop" get menu music.
    const bool battle = name.find("Main") == std::string::npos && name.find("Game") != std::string::npos;
    const platform::AudioClip* clip = audioDataBase.Music.Find(battle ? TypeScene::Game : TypeScene::Menu);
    platform::AudioSource* music = Source(TypeSource::Music);
    // Without a clip for this kind of scene nothing is touched, so music already playing is not
    // stopped here.
    if (!clip || !music) return;
    music->SetClip(*clip);
    music->Play();
}

void AudioEngine::Play(TypeSoundEvent typeSoundEvent) {
    if (!initialized || !globalSettings.soundEnabled) return;
    const EventSoundSettings* settings = audioDataBase.Sounds.Find(typeSoundEvent);
    if (!settings || settings->Sounds.empty()) return;
    platform::AudioSource* source = Source(settings->TypeSource);
    if (!source) return;
    // A single clip takes index 0 without drawing a random number; three clips draw from 0 to 2.
    const auto count = static_cast<int32_t>(settings->Sounds.size());
    // Which clip sounds is looks only: drawing it from the gameplay source would change battles.
    const int32_t index = count > 1 ? GetEngine().cosmeticRandom().Range(0, count) : 0;
    if (index < 0 || index >= count) return;
    source->SetClip(settings->Sounds[static_cast<size_t>(index)]);
    source->Play();
}

void AudioEngine::IsOnSound(bool value) {
    globalSettings.soundEnabled = value;
    for (const auto& [type, source] : sources)
        if (type != TypeSource::Music && source) source->SetMute(!value);
}

void AudioEngine::IsOnMusic(bool value) {
    globalSettings.musicEnabled = value;
    // The setting is stored first, since PlayBackgroundMusic reads it and would return while it is
    // still off.
    if (platform::AudioSource* music = Source(TypeSource::Music)) music->SetMute(!value);
    if (value) PlayBackgroundMusic();
}

}  // namespace varnhold
