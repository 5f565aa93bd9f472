#pragma once
// The device's audio source of each output channel.
#include <memory>

#include "menu/audio/TypeSource.h"
#include "platform/audio/AudioSource.h"
#include "util/SerializedDictionary.h"

namespace varnhold {

// Shared, because a source is one output and the serialized lists copy their values.
class AudioSourceDictionary
    : public SerializedDictionary<TypeSource, std::shared_ptr<platform::AudioSource>> {};

}  // namespace varnhold
