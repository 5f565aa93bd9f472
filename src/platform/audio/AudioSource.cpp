/*
 * Holds the playback state of one channel and moves its position by the time it is given, without
 * touching samples. Play, stop and mute changes go to the recorder and then to the output, where
 * present; a volume change or running off the end reaches neither.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioRecorder.h"

namespace varnhold::platform {

AudioSource::AudioSource(std::string channel, AudioRecorder* recorder, AudioOutput* output)
    : channelName(std::move(channel)), recorder(recorder), output(output) {}

void AudioSource::SetClip(std::optional<AudioClip> clip) {
    // An equal clip, with the same name and length, leaves playback running where it is.
    if (clip == currentClip) return;
    // Comes before the swap so that the record names the old clip.
    Stop();
    currentClip = std::move(clip);
    position = 0.0f;
}

void AudioSource::SetVolume(float value) {
    if (std::isnan(value)) return;
    volumeValue = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::SetMute(bool value) {
    if (value == muted) return;
    muted = value;
    if (recorder) recorder->Record(value ? AudioAction::Mute : AudioAction::Unmute, channelName, ClipName());
    if (output) output->SetMute(channelName, value);
}

void AudioSource::Play() {
    if (!currentClip) return;
    playing = true;
    position = 0.0f;
    if (recorder) recorder->Record(AudioAction::Play, channelName, currentClip->name);
    if (output) output->Play(channelName, *currentClip, looping);
}

void AudioSource::Stop() {
    position = 0.0f;
    if (!playing) return;
    playing = false;
    if (recorder) recorder->Record(AudioAction::Stop, channelName, ClipName());
    if (output) output->Stop(channelName);
}

void AudioSource::Advance(float seconds) {
    if (!playing || !(seconds > 0.0f)) return;
    // A playing source has a clip, since Play needs one and SetClip stops before replacing it.
    float length = currentClip->length;
    position += seconds;
    if (position < length) return;
    if (looping && length > 0.0f) {
        // Keeps the overshoot: a 2 s clip at 1.5 s, moved on by 5 s, reaches 6.5 and wraps to 0.5.
        position = std::fmod(position, length);
        return;
    }
    // Reaching the end is not a Stop() call; the source just falls silent.
    playing = false;
    position = 0.0f;
}

std::string AudioSource::ClipName() const { return currentClip ? currentClip->name : std::string(); }

}  // namespace varnhold::platform
