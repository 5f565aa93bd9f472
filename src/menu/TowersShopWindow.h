#pragma once
// The tower shop: the catalogue's towers for sale on category pages and a page to sell the player's own.
#include <memory>
#include <vector>

#include "menu/Window.h"
#include "platform/core/Ref.h"

namespace varnhold {

class SpawnIconInShopService;
class TowerData;

class TowersShopWindow : public Window {
public:
    platform::Ref<SpawnIconInShopService> spawnService;
    // The catalogue's towers, in catalogue order.
    std::vector<std::shared_ptr<TowerData>> towerAssets;

    void Open() override;
    void Close() override;

    void OnDestroy() override;

private:
    void RebuildSellPage();
    void StopListening();
};

}  // namespace varnhold
