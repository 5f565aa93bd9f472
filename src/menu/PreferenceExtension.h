#pragma once
// Booleans in the preferences store, kept as the ints 1 and 0.
#include <string>

namespace varnhold {

namespace platform {
class PlayerPrefs;
}

class PreferenceExtension {
public:
    static void SetBool(platform::PlayerPrefs& prefs, const std::string& key, bool value);
    // True exactly when the stored int is 1.
    static bool GetBool(const platform::PlayerPrefs& prefs, const std::string& key);
};

}  // namespace varnhold
