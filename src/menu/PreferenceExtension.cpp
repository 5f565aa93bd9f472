/*
 * Maps booleans to stored ints; an absent key reads as false, and so does a stored 2.
 */
#include "menu/PreferenceExtension.h"

#include "platform/prefs/PlayerPrefs.h"

namespace varnhold {

void PreferenceExtension::SetBool(platform::PlayerPrefs& prefs, const std::string& key, bool value) {
    prefs.SetInt(key, value ? 1 : 0);
}

bool PreferenceExtension::GetBool(const platform::PlayerPrefs& prefs, const std::string& key) {
    return prefs.GetInt(key, 0) == 1;
}

}  // namespace varnhold
