#pragma once
// The two volume sliders: they drive the mixer levels, switch sound and music off at low volume and
// keep the volumes in the preferences store.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace varnhold {

namespace platform {
class AudioMixer;
}
class AudioEngine;

class AudioSoundBar : public platform::Behaviour {
public:
    static constexpr const char* keyMusicGroup = "Music";
    static constexpr const char* keySoundGroup = "Sound";
    static constexpr float minVolumeForMuted = 0.1f;
    static constexpr float defaultVolume = 0.5f;

    // The mixer with the exposed "Music" and "Sound" levels; the device's own when left null.
    platform::AudioMixer* Mixer = nullptr;
    platform::Ref<platform::Slider> MusicBar;
    platform::Ref<platform::Slider> SoundBar;
    platform::Ref<platform::Text> currentVolumeValue;  // the sound volume
    platform::Ref<platform::Text> currentMusicValue;
    platform::Ref<AudioEngine> audioEngine;
    bool previousStatusSound = false;
    bool previousStatusMusic = false;

    // The mixer level in decibels for a slider value: -50 dB at 0 (and below), -10 dB at 1 and above.
    static float VolumeToDecibels(float volume);

    // Reads the stored volumes (0.5 when absent), applies them and listens to the sliders.
    void Initialize();
    // The sliders' change actions; a value that is not a finite number is ignored.
    void ChangeMusicVolume(float volume);
    void ChangeSoundVolume(float volume);
    // Stores both slider values and writes the store out.
    void SaveSettingsVolume();

    void Awake() override;
    void OnDestroy() override;

private:
    float StoredVolume(const char* key) const;
    void ShowVolume(const platform::Ref<platform::Text>& text, float volume) const;
    void SetLevel(const char* group, float volume) const;
    void ApplyMusic(bool on);
    void ApplySound(bool on);
    void Listen();

    bool listening = false;
};

}  // namespace varnhold
