#pragma once
// Preference keys shared between the battle and the menu.

namespace varnhold {

struct PreferenceKeys {
    // Int 1 while a level-up from the last battle is pending.
    static constexpr const char* LevelUp = "LevelUp";
};

}  // namespace varnhold
