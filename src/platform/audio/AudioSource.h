#pragma once
// One output channel of a device ("Music", "Sound", ...): the clip it plays, volume, mute, loop and position.
#include <optional>
#include <string>

#include "platform/audio/AudioClip.h"

namespace varnhold::platform {

class AudioRecorder;
class AudioOutput;

class AudioSource {
public:
    // `recorder` and `output` may be null (nothing is recorded or heard); they must outlive the source.
    explicit AudioSource(std::string channel, AudioRecorder* recorder = nullptr,
                         AudioOutput* output = nullptr);

    const std::string& channel() const { return channelName; }

    const std::optional<AudioClip>& clip() const { return currentClip; }
    // Changing the clip stops what was playing, as a new clip cannot continue the old one's position.
    void SetClip(std::optional<AudioClip> clip);

    float volume() const { return volumeValue; }
    void SetVolume(float value);  // clamped to [0, 1]; NaN is ignored
    bool mute() const { return muted; }
    void SetMute(bool value);
    bool loop() const { return looping; }
    void SetLoop(bool value) { looping = value; }

    // Starts the clip from its beginning, cutting off whatever was playing; nothing without a clip.
    void Play();
    void Stop();
    bool isPlaying() const { return playing; }
    // Seconds into the clip.
    float time() const { return position; }

    // Moves playback on by `seconds` of real time; a clip that is not looped stops at its end.
    void Advance(float seconds);

private:
    std::string ClipName() const;

    std::string channelName;
    AudioRecorder* recorder;
    AudioOutput* output;
    std::optional<AudioClip> currentClip;
    float volumeValue = 1.0f;
    bool muted = false;
    bool looping = false;
    bool playing = false;
    float position = 0.0f;
};

}  // namespace varnhold::platform
