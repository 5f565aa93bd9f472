#pragma once
// The audio data asset: the sound of every event and the music of each kind of scene.
#include "menu/audio/BackgroundSoundStorage.h"
#include "menu/audio/SoundStorage.h"

namespace varnhold {

struct AudioDataBase {
    SoundStorage Sounds;
    BackgroundSoundStorage Music;
};

}  // namespace varnhold
