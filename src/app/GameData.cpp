#include "app/GameData.h"

namespace varnhold {

GameData::Result GameData::Load(const std::filesystem::path& folder) {
    Result result;
    // The catalogue, audio.json, battle_scene.json and menu_scene.json, so that a damaged one stops start-up
    // here and not when a scene is first built.
    auto scenes = SceneAssets::Load(folder);
    if (!scenes.assets) {
        result.error = scenes.error;
        return result;
    }
    auto products = platform::ProductCatalog::Load(folder / "purchases.json");
    if (!products.catalog) {
        result.error = products.error;
        return result;
    }
    result.data = std::make_unique<GameData>();
    result.data->catalogue = scenes.assets->catalogue;
    result.data->scenes = scenes.assets;
    result.data->products = std::move(*products.catalog);
    return result;
}

}  // namespace varnhold
