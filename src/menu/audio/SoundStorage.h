#pragma once
// The sound of every game event, by event.
#include "menu/audio/EventSoundSettings.h"
#include "menu/audio/TypeSoundEvent.h"
#include "util/SerializedDictionary.h"

namespace varnhold {

class SoundStorage : public SerializedDictionary<TypeSoundEvent, EventSoundSettings> {};

}  // namespace varnhold
