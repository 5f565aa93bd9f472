#pragma once
// The shop: one long page with the limited offer (while it runs), the chests, the gem packs and the coin
// packs; the header's shortcuts open it scrolled to a section.
#include <optional>

#include "menu/IShopWindow.h"
#include "menu/Window.h"
#include "menu/shop/ShopContentSettings.h"
#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class GameObject;
class RectTransform;
class Transform;
}  // namespace platform
class Chest;
class LimitedOfferShop;

class ShopWindow : public Window, public IShopWindow {
public:
    // The scrolling page.
    platform::Ref<platform::RectTransform> content;
    platform::Ref<Chest> chest;
    platform::Ref<platform::GameObject> limitedOffer;
    platform::Ref<platform::Transform> chestContent;
    platform::Ref<platform::Transform> gemsContent;
    platform::Ref<platform::Transform> coinsContent;
    platform::Ref<LimitedOfferShop> limitedOfferShopTimer;
    std::optional<ShopContentSettings> shopContentSettings;
    bool hasLimitedOffer = false;
    float duration = 0.5f;

    void Open() override;
    void Close() override;
    // Scrolls the page so that the section `typeShop` comes to the top.
    void MovedToTargetContent(ShopAnchor typeShop) override;

    // The offer runs while its start plus its running time is not earlier than now.
    static bool OfferRuns(const platform::Engine& engine);

private:
    void SetUpContent();
};

}  // namespace varnhold
