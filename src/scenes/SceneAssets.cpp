#include "scenes/SceneAssets.h"

#include "account/catalogue/CatalogueLoader.h"
#include "menu/TipSettingsLoader.h"
#include "menu/audio/AudioDataBaseLoader.h"
#include "scenes/BattleSceneLoader.h"
#include "scenes/MenuSceneLoader.h"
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
    auto tutorial = TutorialScriptableLoader::LoadFile(folder / TutorialScriptableLoader::kBattleFileName);
    if (!tutorial) return {nullptr, tutorial.error};
    auto assets = std::make_shared<SceneAssets>();
    assets->catalogue = catalogue.catalogue;
    assets->audioDataBase = std::move(audio.audioDataBase);
    assets->audioSettings = audio.settings;
    assets->battleScene = std::move(*layout.layout);
    assets->tipSettings = std::move(tips.settings);
    assets->menuScene = std::move(*menu.layout);
    assets->battleTutorial = std::move(tutorial.scriptable);
    return {assets, ""};
}

}  // namespace varnhold
