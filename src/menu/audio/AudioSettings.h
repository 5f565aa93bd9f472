#pragma once
// Whether sounds and music are on; the menu derives both from the stored volumes each time it starts.
namespace varnhold {

struct AudioSettings {
    bool soundEnabled = true;
    bool musicEnabled = true;
};

}  // namespace varnhold
