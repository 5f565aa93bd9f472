#pragma once
// Where a device's sound really goes: the window's sound card. Headless devices have none and only record.
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace varnhold::platform {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Starts `clip` on `channel` from its beginning, cutting off what that channel played.
    virtual void Play(std::string_view channel, const AudioClip& clip, bool loop) = 0;
    virtual void Stop(std::string_view channel) = 0;
    // A muted channel keeps playing, silently.
    virtual void SetMute(std::string_view channel, bool muted) = 0;
    // An exposed mixer level ("Music", "Sound") in decibels.
    virtual void SetLevel(std::string_view group, float decibels) = 0;
};

}  // namespace varnhold::platform
