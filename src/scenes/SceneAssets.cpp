/*
 * Loads the scenes' data files in turn and gives back either the full set or the first error,
 * never a partly filled set. Files that refer to one another are compared once the ones they need
 * are loaded, and the assets object is only created after the last test has passed.
 */
#include "scenes/SceneAssets.h"

#include "account/ChestWheelLoader.h"
#include "account/catalogue/CatalogueLoader.h"
#include "menu/TipSettingsLoader.h"
#include "menu/audio/AudioDataBaseLoader.h"
#include "scenes/BattleSceneLoader.h"
#include "scenes/MenuSceneLoader.h"
#include "scenes/MenuTutorialBinder.h"
#include "scenes/UnitTreeLoader.h"
#include "tutorial/MenuTutorialLoader.h"
#include "tutorial/TutorialScriptableLoader.h"

namespace varnhold {

SceneAssets::Result SceneAssets::Load(const std::filesystem::path& folder) {
    auto catalogue = CatalogueLoader::LoadFile(folder / "catalogue.json");
    if (!catalogue) return {nullptr, catalogue.error};
    auto audio = AudioDataBaseLoader::LoadFile(folder / "audio.json");
    if (!audio) return {nullptr, audio.error};
    auto layout = BattleSceneLoader::LoadFile(folder / BattleSceneLoader::kFileName);
    if (!layout) return {nullptr, layout.error};
    auto tips = TipSettingsLoader::LoadFile(folder / TipSettingsLoader::kFileName);
    if (!tips) return {nullptr, tips.error};
    auto menu = MenuSceneLoader::Load(folder / MenuSceneLoader::kFileName);
    if (!menu) return {nullptr, menu.error};
    auto tree = UnitTreeLoader::Load(folder / UnitTreeLoader::kFileName);
    if (!tree) return {nullptr, tree.error};
    // Needs the catalogue, the tree and the menu, so it follows all three loads. With no base
    // asset there is nothing to compare the tree with, and the check is skipped.
    if (!catalogue.catalogue->BaseAssets.empty())
        if (auto mismatch =
                UnitTreeLoader::Check(*tree.layout, *catalogue.catalogue->BaseAssets[0], *menu.layout))
            return {nullptr, *mismatch};
    auto chestWheel = ChestWheelLoader::LoadFile(folder / ChestWheelLoader::kFileName);
    if (!chestWheel) return {nullptr, chestWheel.error};
    auto tutorial = TutorialScriptableLoader::LoadFile(folder / TutorialScriptableLoader::kBattleFileName);
    if (!tutorial) return {nullptr, tutorial.error};
    auto menuTutorial = MenuTutorialLoader::LoadFile(folder / MenuTutorialLoader::kFileName);
    if (!menuTutorial) return {nullptr, menuTutorial.error};
    // Has to come before the moves below, which empty the menu and tree layouts it reads.
    if (auto fault = MenuTutorialBinder::Check(menuTutorial.settings, *menu.layout, *tree.layout))
        return {nullptr, *fault};
    auto assets = std::make_shared<SceneAssets>();
    assets->chestWheel = std::move(chestWheel.settings);
    // The catalogue is shared by pointer, while most of the other parts are moved out of their
    // load results, which must not be read afterwards.
    assets->catalogue = catalogue.catalogue;
    assets->audioDataBase = std::move(audio.audioDataBase);
    assets->audioSettings = audio.settings;
    assets->battleScene = std::move(*layout.layout);
    assets->tipSettings = std::move(tips.settings);
    assets->menuScene = std::move(*menu.layout);
    assets->unitTree = std::move(*tree.layout);
    assets->battleTutorial = std::move(tutorial.scriptable);
    assets->menuTutorial = std::move(menuTutorial.settings);
    // An empty error goes with a set pointer; the failures above return a null pointer with a
    // text.
    return {assets, ""};
}

}  // namespace varnhold
