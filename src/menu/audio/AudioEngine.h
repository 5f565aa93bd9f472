#pragma once
// The device's one sound player: background music per scene and the short sounds of game events.
#include <functional>

#include "menu/audio/AudioDataBase.h"
#include "menu/audio/AudioSettings.h"
#include "menu/audio/AudioSourceDictionary.h"
#include "menu/audio/TypeSoundEvent.h"
#include "platform/core/Behaviour.h"

namespace varnhold {

namespace platform {
class Engine;
struct SceneInfo;
}  // namespace platform

// The first engine object of a device becomes its instance and survives scene loads; a later one removes
// itself.
class AudioEngine : public platform::Behaviour {
public:
    AudioEngine(AudioDataBase audioDataBase, AudioSettings globalSettings);

    // The instance of the device stepping on this thread, or of `engine`; null before it exists.
    static AudioEngine* Instance();
    static AudioEngine* Instance(const platform::Engine& engine);
    // The coin sound the account plays: `GetMoney` through whichever instance exists when it plays.
    static std::function<void()> MoneySound(platform::Engine& engine);
    // `sound` played through whichever instance exists when it plays.
    static std::function<void()> EventSound(platform::Engine& engine, TypeSoundEvent sound);

    // Plays one of the event's clips on its channel, cutting off what that channel played.
    void Play(TypeSoundEvent typeSoundEvent);

    bool IsOnSound() const { return globalSettings.soundEnabled; }
    // Off mutes every channel but music.
    void IsOnSound(bool value);
    bool IsOnMusic() const { return globalSettings.musicEnabled; }
    // Off mutes the music channel; on unmutes it and starts the scene's music from its beginning.
    void IsOnMusic(bool value);
    bool isInitialized() const { return initialized; }

    void Awake() override;
    void OnDestroy() override;

    AudioDataBase audioDataBase;
    AudioSettings globalSettings;
    // Filled on awaking with one source per channel (those already set are kept).
    AudioSourceDictionary sources;

private:
    void CreateSources();
    void Initialize();
    void PlayBackgroundMusic();
    void OnSceneLoaded(const platform::SceneInfo& scene);
    platform::AudioSource* Source(TypeSource type) const;

    bool initialized = false;
    bool subscribed = false;
};

}  // namespace varnhold
