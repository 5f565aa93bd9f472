#pragma once
// An audio engine for battle tests: each listed event plays a clip named after it on the effects channel.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "menu/audio/AudioEngine.h"
#include "platform/core/Engine.h"

namespace varnhold::testing {

inline AudioEngine& AddSoundEvents(platform::Engine& engine, std::initializer_list<TypeSoundEvent> events) {
    AudioDataBase data;
    for (TypeSoundEvent event : events)
        data.Sounds.Set(event,
                        EventSoundSettings{TypeSource::Effects, {{std::string(EnumName(event)), 1.0f}}});
    return engine.CreateGameObject("AudioEngine").AddComponent<AudioEngine>(std::move(data), AudioSettings{});
}

inline std::vector<std::string> EffectsPlayed(platform::Engine& engine) {
    return engine.AudioLog().PlayedOn(EnumName(TypeSource::Effects));
}

}  // namespace varnhold::testing
