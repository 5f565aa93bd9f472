#pragma once
// A sound asset as the game sees it: a name the front end resolves to samples, and its length.
#include <string>

namespace varnhold::platform {

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds

    bool operator==(const AudioClip&) const = default;
};

}  // namespace varnhold::platform
