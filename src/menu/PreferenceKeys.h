#pragma once
// Preference keys shared between the battle and the menu.

namespace varnhold {

struct PreferenceKeys {
    // Int 1 while a level-up from the last battle is pending.
    static constexpr const char* LevelUp = "LevelUp";
    // The player's name as the name dialog confirmed it (cleaned).
    static constexpr const char* Name = "Name";
    // "true" once the terms of use were accepted.
    static constexpr const char* Terms = "Terms";
};

}  // namespace varnhold
