#pragma once
// Loads and checks a tutorial step list: {"tutorialSteps": [{"step", "stepsStartTimer", "prompt",
// "promptPosition", "handPosition", "promptSize"?, "indexTowerPlace"?}, ...]}; a fault names the file, the
// entry and the field.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/JsonEntryReader.h"
#include "tutorial/TutorialScene.h"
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

    // The battle's list.
    static Result LoadFile(const std::filesystem::path& path);
    // `fileName` is the name the messages use.
    static Result LoadText(std::string_view text, const std::string& fileName);

    // Reads the list under `key` of a file's top object, whose reader names the file; only steps of `scene`.
    static bool ReadSteps(platform::JsonEntryReader& top, const std::string& fileName, std::string& error,
                          std::string_view key, TutorialScene scene, std::vector<TutorialStepData>& out);
};

}  // namespace varnhold
