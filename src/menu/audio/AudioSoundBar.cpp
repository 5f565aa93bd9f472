/*
 * Turns two slider positions into mixer levels, number labels and on/off states for music and
 * sound. Initialize pushes the stored volumes to all of these once and then subscribes; from then
 * on each slider change arrives in ChangeMusicVolume or ChangeSoundVolume. The two previousStatus
 * flags hold the last state passed on, so the audio engine is told only when a change crosses the
 * mute threshold. New volumes reach the preferences only through SaveSettingsVolume.
 */
#include "menu/audio/AudioSoundBar.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "menu/audio/AudioEngine.h"
#include "platform/core/Engine.h"

namespace varnhold {

void AudioSoundBar::Awake() {
    if (!Mixer) Mixer = &GetEngine().Mixer();
}

void AudioSoundBar::OnDestroy() {
    // Nothing was subscribed unless Listen ran, so there is nothing to remove.
    if (!listening) return;
    if (MusicBar) MusicBar->onValueChanged.RemoveListener<&AudioSoundBar::ChangeMusicVolume>(this);
    if (SoundBar) SoundBar->onValueChanged.RemoveListener<&AudioSoundBar::ChangeSoundVolume>(this);
}

float AudioSoundBar::VolumeToDecibels(float volume) {
    if (volume < 0.0f) return -50.0f;
    // Linear over the slider range: 0.5 gives 0.5 * 40 - 50 = -30 dB, while 1.5 is cut to 1 and
    // gives -10 dB.
    return std::min(volume, 1.0f) * 40.0f - 50.0f;
}

float AudioSoundBar::StoredVolume(const char* key) const {
    const platform::PlayerPrefs& prefs = GetEngine().Prefs();
    if (!prefs.HasKey(key)) return defaultVolume;
    const float stored = prefs.GetFloat(key, defaultVolume);
    // A damaged store must not reach the sliders or the mixer as NaN or far outside the slider range.
    return std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : defaultVolume;
}

void AudioSoundBar::ShowVolume(const platform::Ref<platform::Text>& text, float volume) const {
    // Clamped first, as truncating a huge float to int is undefined.
    const float tenths = std::clamp(volume * 10.0f, -1.0e9f, 1.0e9f);
    // The cast drops the fraction rather than rounding, so 0.57 shows "5" and only a full 1.0
    // shows "10".
    if (text) text->text = fmt::format("{0}", static_cast<int>(tenths));
}

void AudioSoundBar::SetLevel(const char* group, float volume) const {
    if (Mixer) Mixer->SetFloat(group, VolumeToDecibels(volume));
}

void AudioSoundBar::ApplyMusic(bool on) {
    previousStatusMusic = on;
    if (audioEngine) audioEngine->IsOnMusic(on);
}

void AudioSoundBar::ApplySound(bool on) {
    previousStatusSound = on;
    if (audioEngine) audioEngine->IsOnSound(on);
}

void AudioSoundBar::Initialize() {
    audioEngine = AudioEngine::Instance(GetEngine());
    const float music = StoredVolume(keyMusicGroup);
    const float sound = StoredVolume(keySoundGroup);
    // The comparison is strict: a stored 0.1 counts as off, the default 0.5 as on.
    ApplyMusic(music > minVolumeForMuted);
    ApplySound(sound > minVolumeForMuted);
    // Without notifying, so that setting up is not taken for a slider move; the levels are set here.
    if (MusicBar) MusicBar->SetValueWithoutNotify(music);
    if (SoundBar) SoundBar->SetValueWithoutNotify(sound);
    ShowVolume(currentMusicValue, music);
    ShowVolume(currentVolumeValue, sound);
    SetLevel(keyMusicGroup, music);
    SetLevel(keySoundGroup, sound);
    Listen();
}

void AudioSoundBar::Listen() {
    // Keeps a repeated Initialize from subscribing twice, which would handle each slider move
    // twice.
    if (listening) return;
    listening = true;
    if (MusicBar) MusicBar->onValueChanged.AddListener<&AudioSoundBar::ChangeMusicVolume>(this);
    if (SoundBar) SoundBar->onValueChanged.AddListener<&AudioSoundBar::ChangeSoundVolume>(this);
}

void AudioSoundBar::ChangeMusicVolume(float volume) {
    if (!std::isfinite(volume)) return;
    SetLevel(keyMusicGroup, volume);
    ShowVolume(currentMusicValue, volume);
    const bool on = volume > minVolumeForMuted;
    // Turning music on restarts it from the beginning, so a move from 0.5 to 0.6 must not get
    // here; one from 0.05 to 0.2 does.
    if (on != previousStatusMusic) ApplyMusic(on);
}

void AudioSoundBar::ChangeSoundVolume(float volume) {
    if (!std::isfinite(volume)) return;
    SetLevel(keySoundGroup, volume);
    ShowVolume(currentVolumeValue, volume);
    const bool on = volume > minVolumeForMuted;
    if (on != previousStatusSound) ApplySound(on);
}

void AudioSoundBar::SaveSettingsVolume() {
    platform::PlayerPrefs& prefs = GetEngine().Prefs();
    // A slider that is not bound leaves its stored volume as it was.
    if (MusicBar) prefs.SetFloat(keyMusicGroup, MusicBar->value());
    if (SoundBar) prefs.SetFloat(keySoundGroup, SoundBar->value());
    prefs.Save();
}

}  // namespace varnhold
