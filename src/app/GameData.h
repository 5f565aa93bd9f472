#pragma once
// Every data file the game needs, loaded and checked once at start-up.
#include <filesystem>
#include <memory>
#include <string>

#include "account/catalogue/Catalogue.h"
#include "platform/purchase/ProductCatalog.h"
#include "scenes/SceneAssets.h"

namespace varnhold {

struct GameData {
    std::shared_ptr<const Catalogue> catalogue;
    // The catalogue again, with the audio table and the battle layout the scenes are built from.
    std::shared_ptr<const SceneAssets> scenes;
    platform::ProductCatalog products;

    struct Result;
    // Stops at the first fault; its message names the file, the entry and the field.
    static Result Load(const std::filesystem::path& folder);
};

struct GameData::Result {
    std::unique_ptr<GameData> data;  // null when something could not be loaded
    std::string error;
};

}  // namespace varnhold
