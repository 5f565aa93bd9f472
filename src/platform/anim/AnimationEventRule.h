#pragma once
// An event that a clip calls at a moment of its playback, expressed through the parameter that starts it.
#include <string>

namespace varnhold::platform {

// When bool `parameter` turns true the clip starts (a "swing"); `delay` seconds of animator time later the
// listener of `eventName` is called. A swing that has started runs to its event even if the bool turns false
// meanwhile: the clip plays on to its release point, as an attack swing does when the attack is called off.
struct AnimationEventRule {
    std::string parameter;
    float delay = 0.0f;
    std::string eventName;
    // With `repeat` the clip named `clip` plays again while the bool stays true, one swing per clip length,
    // for state machines whose attack bool stays on while the unit keeps attacking.
    std::string clip;
    bool repeat = false;
    // When set, the event is called only if this float parameter equals `whenFloatValue` at the moment the
    // event is due: it selects which clip plays (a mixed fighter's ranged swing versus its melee swing).
    std::string whenFloat;
    float whenFloatValue = 0.0f;
};

}  // namespace varnhold::platform
