#include "app/GameData.h"

#include "account/catalogue/CatalogueLoader.h"

namespace varnhold {

GameData::Result GameData::Load(const std::filesystem::path& folder) {
    Result result;
    auto catalogue = CatalogueLoader::LoadFile(folder / "catalogue.json");
    if (!catalogue) {
        result.error = catalogue.error;
        return result;
    }
    auto products = platform::ProductCatalog::Load(folder / "purchases.json");
    if (!products.catalog) {
        result.error = products.error;
        return result;
    }
    result.data = std::make_unique<GameData>();
    result.data->catalogue = catalogue.catalogue;
    result.data->products = std::move(*products.catalog);
    return result;
}

}  // namespace varnhold
