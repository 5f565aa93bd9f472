/*
 * Opens the shop page, lays out its sections and scrolls to one on request. Open decides whether
 * the limited offer runs, and that answer drives the offer's visibility, its countdown and the
 * layout SetUpContent builds. MovedToTargetContent needs that layout, so before the first Open it
 * does not scroll.
 */
#include "menu/shop/ShopWindow.h"

#include "account/GameConstant.h"
#include "account/chest/Chest.h"
#include "menu/App.h"
#include "menu/UIManager.h"
#include "menu/shop/LimitedOfferShop.h"
#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"

namespace varnhold {

namespace {

void MoveLocalY(platform::Transform* transform, float y) {
    if (!transform) return;
    platform::Vector3 local = transform->localPosition();
    local.y = y;
    transform->SetLocalPosition(local);
}

}  // namespace

// Without an account there is no start time to count from, so the offer counts as not running.
bool ShopWindow::OfferRuns(const platform::Engine& engine) {
    const App* app = App::Instance(engine);
    if (!app || !app->HasAccount()) return false;
    const platform::DateTime end = app->PlayerAccount().limitedOfferLastStartTime +
                                   platform::TimeSpan::FromHours(GameConstant::offerTime);
    return !(end < engine.Now());
}

void ShopWindow::Open() {
    if (isActive()) return;
    Show();
    // Has to precede SetUpContent, which picks the layout from this flag.
    hasLimitedOffer = OfferRuns(GetEngine());
    if (limitedOffer) limitedOffer->SetActive(hasLimitedOffer);
    if (hasLimitedOffer && limitedOfferShopTimer) limitedOfferShopTimer->StartTimer();
    SetUpContent();
    if (chest) chest->StartAdsChestTimer();
    PlaySound(TypeSoundEvent::ButtonClick);
    BecomeMain();
    Subscribe(*this);
    SetIsActive(true);
    if (uiManager) uiManager->ChangeColorCurrentPressedButton();
}

void ShopWindow::SetUpContent() {
    // Built anew by emplace, since its const member rules out assignment.
    shopContentSettings.emplace(hasLimitedOffer);
    if (content) {
        const platform::Vector2 size = content->sizeDelta();
        content->SetSizeDelta({size.x, shopContentSettings->SizeContainer()});
    }
    MoveLocalY(chestContent.Get(), shopContentSettings->Position(ShopAnchor::ChestWindow));
    MoveLocalY(gemsContent.Get(), shopContentSettings->Position(ShopAnchor::GemsWindow));
    MoveLocalY(coinsContent.Get(), shopContentSettings->Position(ShopAnchor::CoinsWindow));
}

void ShopWindow::MovedToTargetContent(ShopAnchor typeShop) {
    if (content && shopContentSettings) {
        platform::Transform& page = content->transform();
        // A second shortcut pressed mid-scroll takes over from the first.
        GetEngine().Tweens().Kill(platform::TransformTweens::KeyOf(page));
        // The sign flips because the page rises to bring a lower section up: a section at -625
        // moves the page to 625.
        platform::TransformTweens::DOLocalMoveY(GetEngine().Tweens(), page,
                                                -shopContentSettings->Position(typeShop), duration);
    }
    typeWindow = TypeWindow::ShopWindow;
}

void ShopWindow::Close() {
    if (content) {
        // A scroll still running would carry the page away from the 0 set next, where the
        // following opening is to start.
        GetEngine().Tweens().Kill(platform::TransformTweens::KeyOf(content->transform()));
        MoveLocalY(&content->transform(), 0.0f);
    }
    SetIsActive(false);
    if (uiManager)
        if (Window* home = uiManager->WarCanvas.Get()) home->Open();
    Hide();
    Unsubscribe(*this);
}

}  // namespace varnhold
