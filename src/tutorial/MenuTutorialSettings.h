#pragma once
// The menu tutorial as its data file gives it: the step list run after the tutorial battle, the first-battle
// list, the prefix of its log lines, the unit-tree cell it teaches and the menu buttons it holds off.
#include <string>
#include <vector>

#include "tutorial/TutorialScriptable.h"

namespace varnhold {

struct MenuTutorialSettings {
    TutorialScriptable tutorialScriptable;
    std::vector<TutorialStepData> firstBattle;
    std::string eventText = "tutorial_menu_step";
    // A cell node of the unit window's tree.
    std::string wizardItem;
    // "Window/node": a window of the menu scene and a button node in it.
    std::vector<std::string> buttons;
};

}  // namespace varnhold
