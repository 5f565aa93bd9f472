#pragma once
// Loads and checks the menu tutorial's file: {"eventText", "wizardItem", "buttons": ["Window/node", ...],
// "tutorialSteps": [...], "firstBattle": [...]}, with menu steps only; a fault names the file, the entry and
// the field. Whether the named nodes exist is the menu scene's check.
#include <filesystem>
#include <string>
#include <string_view>

#include "tutorial/MenuTutorialSettings.h"

namespace varnhold {

class MenuTutorialLoader {
public:
    static constexpr const char* kFileName = "tutorial_menu.json";

    struct Result {
        MenuTutorialSettings settings;
        std::string error;  // empty when loading succeeded
        explicit operator bool() const { return error.empty(); }
    };

    static Result LoadFile(const std::filesystem::path& path);
    // `fileName` is the name the messages use.
    static Result LoadText(std::string_view text, const std::string& fileName);
};

}  // namespace varnhold
