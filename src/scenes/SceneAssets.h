#pragma once
// The data the two scenes are assembled from: the item catalogue, the audio data, the battle layout, the
// menu's windows and the tips.
#include <filesystem>
#include <memory>
#include <string>

#include "account/ChestWheelSettings.h"
#include "account/catalogue/Catalogue.h"
#include "menu/TipSettings.h"
#include "menu/audio/AudioDataBase.h"
#include "menu/audio/AudioSettings.h"
#include "scenes/BattleSceneLayout.h"
#include "scenes/MenuSceneLayout.h"
#include "scenes/UnitTreeLayout.h"
#include "tutorial/MenuTutorialSettings.h"
#include "tutorial/TutorialScriptable.h"

namespace varnhold {

struct SceneAssets {
    std::shared_ptr<const Catalogue> catalogue;
    AudioDataBase audioDataBase;
    AudioSettings audioSettings;
    BattleSceneLayout battleScene;
    TipSettings tipSettings;
    MenuSceneLayout menuScene;
    UnitTreeLayout unitTree;
    ChestWheelSettings chestWheel;
    TutorialScriptable battleTutorial;
    MenuTutorialSettings menuTutorial;

    struct Result {
        std::shared_ptr<const SceneAssets> assets;  // null when a file could not be loaded
        std::string error;
    };
    // Reads catalogue.json, audio.json, battle_scene.json, menu_scene.json, unit_tree.json, tips.json,
    // chest_wheel.json, tutorial_battle.json and tutorial_menu.json from `folder`; stops at the first fault.
    static Result Load(const std::filesystem::path& folder);
};

}  // namespace varnhold
