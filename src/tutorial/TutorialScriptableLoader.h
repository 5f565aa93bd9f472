#pragma once
// Loads and checks a tutorial step list: {"tutorialSteps": [{"step", "stepsStartTimer", "prompt",
// "promptPosition", "handPosition", "indexTowerPlace"?}, ...]}; a fault names the file, the entry and the
// field.
#include <filesystem>
#include <string>
#include <string_view>

#include "tutorial/TutorialScriptable.h"

namespace varnhold {

class TutorialScriptableLoader {
public:
    static constexpr const char* kBattleFileName = "tutorial_battle.json";

    struct Result {
        TutorialScriptable scriptable;
        std::string error;  // empty when loading succeeded
        explicit operator bool() const { return error.empty(); }
    };

    static Result LoadFile(const std::filesystem::path& path);
    // `fileName` is the name the messages use.
    static Result LoadText(std::string_view text, const std::string& fileName);
};

}  // namespace varnhold
