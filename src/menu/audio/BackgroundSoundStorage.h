#pragma once
// The music clip of each kind of scene.
#include "menu/TypeScene.h"
#include "platform/audio/AudioClip.h"
#include "util/SerializedDictionary.h"

namespace varnhold {

class BackgroundSoundStorage : public SerializedDictionary<TypeScene, platform::AudioClip> {};

}  // namespace varnhold
