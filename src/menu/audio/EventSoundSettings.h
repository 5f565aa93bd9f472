#pragma once
// How one sound event sounds: the channel that plays it and the clips it picks from.
#include <vector>

#include "menu/audio/TypeSource.h"
#include "platform/audio/AudioClip.h"

namespace varnhold {

struct EventSoundSettings {
    varnhold::TypeSource TypeSource = varnhold::TypeSource::Effects;
    // One is picked at random each time; an empty list plays nothing.
    std::vector<platform::AudioClip> Sounds;
};

}  // namespace varnhold
