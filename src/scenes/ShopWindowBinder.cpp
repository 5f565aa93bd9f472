/*
 * Binds the shop page, the limited offer popup and the object that handles purchases. Prices and
 * product ids come from the store's catalogue, and a click on a buy button only starts a purchase
 * by id. BindShopWindow has to run before MakePurchaser, because it leaves the limited offer
 * component in the shop window for the purchaser to take over.
 */
#include "scenes/ShopWindowBinder.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "account/EnergyController.h"
#include "account/chest/Chest.h"
#include "menu/OpenChestWindow.h"
#include "menu/UIManager.h"
#include "menu/shop/LimitedOfferShop.h"
#include "menu/shop/LimitedPopupWindow.h"
#include "menu/shop/PurchaserEngine.h"
#include "menu/shop/ShopPageDrag.h"
#include "menu/shop/ShopWindow.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ButtonBinding.h"
#include "scenes/WidgetLookup.h"

namespace varnhold {

namespace {

using platform::GameObject;
using platform::Product;
using platform::ProductKind;

// For nodes the page is expected to have; callers still test the result for null.
GameObject* Node(GameObject& root, std::string_view name) { return WidgetLookup::Require(root, name); }

template <class T>
T* Widget(GameObject& root, std::string_view name) {
    GameObject* found = Node(root, name);
    return found ? found->GetComponent<T>() : nullptr;
}

// A text node that is absent is passed over, so a row may leave out its hint or price.
void SetText(GameObject& root, std::string_view name, const std::string& text) {
    if (auto* shown = WidgetLookup::Get<platform::Text>(root, name)) shown->text = text;
}

// Thousands apart by a space, as the packs are written on the page.
std::string Grouped(int32_t value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A space goes in wherever a multiple of three digits remains: 1234567 gets one at i = 1
        // (6 left) and i = 4 (3 left), giving "1 234 567". The test for '-' stops -123456 from
        // becoming "- 123 456".
        if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

// The button asks the store; the goods come from the purchase handler when the store reports the payment.
void SellOnClick(platform::Button& button, const std::string& productId) {
    // The id is captured by value because the listener outlives the caller's string. The button is
    // held by a Ref, so a click after it is destroyed buys nothing.
    button.onClick.AddListener([target = platform::Ref<platform::Button>(&button), productId] {
        if (platform::Button* alive = target.Get()) alive->GetEngine().Purchases().Buy(productId);
    });
}

// Gives pointers and not copies, in the catalogue's order. They are used only while binding; what
// must last longer, the id, is copied by SellOnClick.
std::vector<const Product*> ProductsOf(const platform::PurchaseService& store, ProductKind kind) {
    std::vector<const Product*> found;
    for (const Product& product : store.catalog().products())
        if (product.kind == kind) found.push_back(&product);
    return found;
}

// Energy shows the fixed pack size of PurchaserEngine and ignores the product's own count. Other
// kinds show the count, so 12000 reads "12 000".
std::string PackLabel(const Product& product) {
    switch (product.kind) {
        case ProductKind::Energy:
            return fmt::format("+{}", PurchaserEngine::energyPack);
        default:
            return Grouped(product.count);
    }
}

std::string PackHint(ProductKind kind) {
    switch (kind) {
        case ProductKind::Gold:
            return "coins";
        case ProductKind::Gems:
            return "gems";
        case ProductKind::Energy:
            return "energy";
        default:
            return "";
    }
}

// One row per product of the kind, in the catalogue's order; rows without a product are hidden.
void BindPacks(GameObject& root, std::string_view prefix, ProductKind kind, size_t rows) {
    const std::vector<const Product*> products = ProductsOf(root.GetEngine().Purchases(), kind);
    for (size_t i = 0; i < rows; ++i) {
        // A single row carries the bare prefix, "energyPack", while several are numbered from
        // zero: "gemsPack0" to "gemsPack2".
        const std::string name = rows == 1 ? std::string(prefix) : fmt::format("{}{}", prefix, i);
        GameObject* row = Node(root, name);
        if (!row) continue;
        // With two gem products and three rows, rows 0 and 1 are shown and row 2 is hidden.
        // Setting this before the test also turns a row on again if the tree had it off.
        row->SetActive(i < products.size());
        if (i >= products.size()) continue;
        const Product& product = *products[i];
        SetText(*row, "countText", PackLabel(product));
        SetText(*row, "hintText", PackHint(kind));
        SetText(*row, "priceText", product.price);
        if (auto* button = WidgetLookup::Get<platform::Button>(*row, "buyButton"))
            SellOnClick(*button, product.id);
    }
    // Products beyond the last row are not shown, so a fourth gem pack leaves only this log entry.
    if (products.size() > rows)
        root.GetEngine().Log().Error(
            fmt::format("shop: {} products of one kind, room for {}", products.size(), rows));
}

void BindOffer(ShopWindow& shop, GameObject& section) {
    LimitedOfferShop& offer = section.AddComponent<LimitedOfferShop>();
    offer.shopWindow = &shop;
    offer.timerText = Widget<platform::Text>(section, "timerText");
    offer.purcheseButton = Widget<platform::Button>(section, "purcheseButton");
    // Stored before the early return, so the purchaser gets the offer component even when the
    // store has no limited offer.
    shop.limitedOfferShopTimer = &offer;
    const std::vector<const Product*> offers =
        ProductsOf(section.GetEngine().Purchases(), ProductKind::LimitedOffer);
    if (offers.empty() || !offer.purcheseButton) return;
    SetText(section, "offerPrice", offers.front()->price);
    // Only the first limited offer in the catalogue is sold; its price and id are taken from the
    // same product so that they agree.
    SellOnClick(*offer.purcheseButton, offers.front()->id);
}

}  // namespace

void ShopWindowBinder::BindShopWindow(ShopWindow& shop) {
    GameObject& root = shop.gameObject();
    shop.typeWindow = TypeWindow::ShopWindow;
    // Has to be set before the viewport is handled below, since the drag component takes its
    // content from this field.
    shop.content = Widget<platform::RectTransform>(root, "content");
    shop.limitedOffer = Node(root, "limitedOffer");
    if (GameObject* chest = Node(root, "chestContent")) shop.chestContent = &chest->transform();
    if (GameObject* gems = Node(root, "gemsContent")) shop.gemsContent = &gems->transform();
    if (GameObject* coins = Node(root, "coinsContent")) shop.coinsContent = &coins->transform();
    if (GameObject* viewport = Node(root, "viewport"))
        viewport->AddComponent<ShopPageDrag>().content = shop.content;
    if (shop.limitedOffer) BindOffer(shop, *shop.limitedOffer);
    // The chest section's own binder has put the chest on its node; its dialog comes back here.
    if (GameObject* chest = Node(root, "Chest")) shop.chest = chest->GetComponent<Chest>();
    // The cast gives null when the chest's dialog is of another class, and then no link back to
    // the shop is made.
    if (auto* dialog =
            shop.chest ? dynamic_cast<OpenChestWindow*>(shop.chest->openChestWindow.Get()) : nullptr)
        dialog->shopWindow = &shop;
    BindPacks(root, "gemsPack", ProductKind::Gems, 3);
    BindPacks(root, "energyPack", ProductKind::Energy, 1);
    BindPacks(root, "coinsPack", ProductKind::Gold, 3);
}

void ShopWindowBinder::BindLimitedPopup(LimitedPopupWindow& popup, UIManager* manager) {
    GameObject& root = popup.gameObject();
    popup.manager = manager;
    popup.timerText = Widget<platform::Text>(root, "timerText");
    popup.button = Widget<platform::Button>(root, "button");
    // Close is bound ahead of the early return, so the popup can be dismissed even when there is
    // nothing to sell.
    if (auto* close = Widget<platform::Button>(root, "Close"))
        ButtonBinding::OnClick(*close, popup, &LimitedPopupWindow::Close);
    const std::vector<const Product*> offers =
        ProductsOf(root.GetEngine().Purchases(), ProductKind::LimitedOffer);
    if (!popup.button || offers.empty()) return;
    SetText(root, "popupPrice", offers.front()->price);
    SellOnClick(*popup.button, offers.front()->id);
    // The buy button has two listeners: one asks the store for the product, the other lets the
    // popup react through Purchese.
    ButtonBinding::OnClick(*popup.button, popup, &LimitedPopupWindow::Purchese);
}

PurchaserEngine& ShopWindowBinder::MakePurchaser(platform::Engine& engine, ShopWindow* shop,
                                                 EnergyController* energy) {
    PurchaserEngine& purchaser = engine.CreateGameObject("PurchaserEngine").AddComponent<PurchaserEngine>();
    purchaser.shopWindow = shop;
    // Read once, at this moment, so an offer component added to the shop later would not reach the
    // purchaser.
    purchaser.limitedOffer = shop ? shop->limitedOfferShopTimer : nullptr;
    purchaser.energyController = energy;
    return purchaser;
}

}  // namespace varnhold
