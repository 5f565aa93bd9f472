/*
 * Plays the opening of a chest as one tween timeline. Initialize fills the widgets, puts them in
 * their starting pose, opens the window and starts a timer. A tap or that timer reaches
 * ClickChest, where isOpen lets only the first call through to PlayOpening. Close then hands the
 * focus to a shop window or to the window the dialog was opened over.
 */
#include "menu/OpenChestWindow.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "account/catalogue/TowerData.h"
#include "menu/UIManager.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace varnhold {

namespace {
using platform::TransformTweens;

constexpr float kJumpPower = 100.0f;
// Pauses in seconds: one after the chest has moved down, one after its jump.
constexpr float kAfterMove = 0.5f;
constexpr float kAfterJump = 0.2f;
// Local heights at which the revealed pieces come to rest.
constexpr float kRarityY = 60.0f;
constexpr float kNameY = -25.0f;
constexpr float kBackgroundY = 265.0f;
constexpr float kOpenChestScale = 0.9f;
constexpr float kPulseScale = 1.2f;

const char* TypeName(TypeChest chest) {
    switch (chest) {
        case TypeChest::Wooden:
            return "Wooden";
        case TypeChest::Silver:
            return "Silver";
        case TypeChest::Gold:
            return "Gold";
        case TypeChest::Legendary:
            return "Legendary";
    }
    // A value outside the four cases ends up here and reads as wooden, the same fallback the
    // sprite lookups use, so text and picture still agree.
    return "Wooden";
}

const char* RarityName(TypeRarity rarity) {
    switch (rarity) {
        case TypeRarity::Normal:
            return "Normal";
        case TypeRarity::Great:
            return "Great";
        case TypeRarity::Epic:
            return "Epic";
        case TypeRarity::Legendary:
            return "Legendary";
    }
    return "Normal";
}

// Sets a uniform scale and replaces only the local y, so the x and z laid out for the widget
// survive. A missing widget is skipped.
void Place(platform::Component* widget, float scale, float y) {
    if (!widget) return;
    platform::Transform& transform = widget->transform();
    transform.SetLocalScale({scale, scale, scale});
    platform::Vector3 position = transform.localPosition();
    position.y = y;
    transform.SetLocalPosition(position);
}
}  // namespace

std::string OpenChestWindow::ChestName(TypeChest chest) {
    std::string name = TypeName(chest);
    // The lambda takes an unsigned char because std::toupper is undefined for negative values,
    // which a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

// A Great rarity with a needed level of 5 gives the word Great inside its colour tag, followed by
// "(Need level 5+)".
std::string OpenChestWindow::RarityLine(const TowerData& towerData) {
    const Rarity& rarity = towerData.Rarity();
    return fmt::format("<color={0}>{1}</color> (Need level {2}+)", rarity.ColorRarity.ToHex(),
                       RarityName(rarity.TypeRarity), rarity.NeedLevel);
}

void OpenChestWindow::Initialize(TypeChest rarity, const TowerData& towerData) {
    PlaySound(TypeSoundEvent::ButtonClick);
    // Stored before ResetScene, which builds the "YOU HAVE" text from it; PlayOpening later picks
    // the open sprite by it too.
    rarityChest = rarity;
    ResetScene();
    if (chestImage) chestImage->sprite = ClosedSprite(rarity);
    if (towerImage) towerImage->sprite = towerData.Icon();
    if (towerNameText) towerNameText->text = towerData.Name();
    if (backgroundTower) backgroundTower->sprite = towerData.BackgroundIcon();
    if (rarityText) rarityText->text = RarityLine(towerData);
    Open();
    // A timer left from an earlier chest would open this one too soon: initialized again after 2
    // seconds, the old wait would fire 1 second later instead of 3.
    if (autoOpen) StopCoroutine(autoOpen);
    autoOpen = StartCoroutine(AutoOpen());
}

void OpenChestWindow::ShowOdds(const std::string& odds) {
    if (oddsText) oddsText->text = odds;
}

void OpenChestWindow::ResetScene() {
    isOpen = false;
    platform::TweenManager& tweens = GetEngine().Tweens();
    // Running tweens are killed before the pose is set, since one left from an earlier opening
    // would go on moving or scaling its widget away from that pose.
    for (platform::Component* widget : std::initializer_list<platform::Component*>{
             backgroundTower.Get(), towerNameText.Get(), rarityText.Get(), continueButton.Get(),
             chestImage.Get()})
        if (widget) tweens.Kill(TransformTweens::KeyOf(*widget));
    // Zero scale makes the three pieces invisible, and the low y is where their rise starts.
    Place(backgroundTower.Get(), 0.0f, kHiddenY);
    Place(towerNameText.Get(), 0.0f, kHiddenY);
    Place(rarityText.Get(), 0.0f, kHiddenY);
    // Moved but not scaled: the end of PlayOpening animates this button's height alone, so a zero
    // scale here would keep it invisible.
    if (continueButton) {
        platform::Transform& transform = continueButton->transform();
        platform::Vector3 position = transform.localPosition();
        position.y = kContinueHiddenY;
        transform.SetLocalPosition(position);
    }
    if (chestImage) {
        chestImage->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        chestImage->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    if (openText) openText->text = "YOU HAVE " + ChestName(rarityChest) + " CHEST!";
}

// Returns a reference to a member string, valid as long as the window lives. Wooden and unlisted
// values share the last return.
const std::string& OpenChestWindow::ClosedSprite(TypeChest chest) const {
    switch (chest) {
        case TypeChest::Silver:
            return silverSprite;
        case TypeChest::Gold:
            return goldenSprite;
        case TypeChest::Legendary:
            return legendarySprite;
        case TypeChest::Wooden:
            break;
    }
    return woodenSprite;
}

const std::string& OpenChestWindow::OpenSprite(TypeChest chest) const {
    switch (chest) {
        case TypeChest::Silver:
            return silverOpen;
        case TypeChest::Gold:
            return goldenOpen;
        case TypeChest::Legendary:
            return legendaryOpen;
        case TypeChest::Wooden:
            break;
    }
    return woodenOpen;
}

// The flag is set before the animation starts, so a second tap, or the timer firing after a tap,
// does not build a second timeline over the first.
void OpenChestWindow::ClickChest() {
    if (isOpen) return;
    isOpen = true;
    PlayOpening();
}

// Builds the whole timeline in one call; the tweens and callbacks then run later. With duration at
// 0.5 the chest moves down until 0.5 s, rests until 1.0, jumps until 1.5 and rests until 1.7,
// where the reveal begins. Without a chest image only the two pauses remain and the reveal begins
// at 0.7 s.
void OpenChestWindow::PlayOpening() {
    platform::TweenManager& tweens = GetEngine().Tweens();
    const float d = duration;
    platform::Sequence sequence = tweens.CreateSequence();
    if (chestImage) {
        platform::Transform& chest = chestImage->transform();
        tweens.Kill(TransformTweens::KeyOf(*chestImage));
        sequence.Append(TransformTweens::DOLocalMoveY(tweens, chest, kHiddenY, d));
        sequence.Join(TransformTweens::DOScale(tweens, chest, 1.0f, d));
    }
    if (openText) openText->text = "YOU OPEN " + ChestName(rarityChest) + " CHEST!";
    sequence.AppendInterval(kAfterMove);
    if (chestImage)
        sequence.Append(TransformTweens::DOLocalJump(tweens, chestImage->transform(), {0.0f, kHiddenY, 0.0f},
                                                     kJumpPower, 1, d));
    sequence.AppendInterval(kAfterJump);
    // The length so far is taken once as a common start time. Inserting at it lets the pieces
    // appear together, where appending would play them one after another.
    const float reveal = sequence.Duration();
    auto reveal_at = [&](platform::Component* widget, float y) {
        if (!widget) return;
        sequence.Insert(reveal, TransformTweens::DOScale(tweens, widget->transform(), 1.0f, d));
        sequence.Insert(reveal, TransformTweens::DOLocalMoveY(tweens, widget->transform(), y, d));
    };
    reveal_at(rarityText.Get(), kRarityY);
    reveal_at(towerNameText.Get(), kNameY);
    reveal_at(backgroundTower.Get(), kBackgroundY);
    if (chestImage) {
        // The callback runs after this method has returned, so it keeps its own Ref and a copy of
        // the sprite name. It tests the Ref before use, and a later change of rarityChest does not
        // affect it.
        platform::Ref<platform::Image> chest = chestImage;
        const std::string openSprite = OpenSprite(rarityChest);
        sequence.InsertCallback(reveal, [chest, openSprite] {
            if (chest) chest->sprite = openSprite;
        });
        sequence.Insert(reveal, TransformTweens::DOScale(tweens, chest->transform(), kOpenChestScale, d));
    }
    // Keeps the pulse clear of the reveal, as both animate the scale of backgroundTower.
    sequence.AppendInterval(d);
    if (backgroundTower) {
        platform::Transform& background = backgroundTower->transform();
        sequence.Append(TransformTweens::DOScale(tweens, background, kPulseScale, d));
        // The pulse just appended lasts d, so the total minus d is the moment it starts; the sound
        // plays there and not at its end.
        sequence.InsertCallback(sequence.Duration() - d, [self = platform::Ref<OpenChestWindow>(this)] {
            if (self) self->PlaySound(TypeSoundEvent::OpenChest);
        });
        sequence.AppendInterval(d);
        sequence.Append(TransformTweens::DOScale(tweens, background, 1.0f, d));
    }
    sequence.AppendInterval(d);
    if (continueButton)
        sequence.Append(
            TransformTweens::DOLocalMoveY(tweens, continueButton->transform(), kContinueShownY, d));
}

// Goes through ClickChest rather than PlayOpening, so a chest that was already tapped is left
// alone.
platform::Routine OpenChestWindow::AutoOpen() {
    co_await platform::WaitForSeconds(kAutoOpenSeconds);
    ClickChest();
}

void OpenChestWindow::Open() {
    // Reopening while already current must not record the dialog as its own origin, or Close could
    // hand the focus back to the window it is closing.
    if (uiManager && uiManager->currentWindow.Get() != this) openedFrom = uiManager->currentWindow;
    Show();
    BecomeModal();
    Subscribe(*this);
}

void OpenChestWindow::Close() {
    ClearModal();
    Hide();
    // The shop's window (the manager's, when the dialog was not given one); before there is a shop, the
    // window the dialog opened over, so the focus is never left empty.
    if (uiManager) {
        platform::Ref<Window> back = shopWindow ? shopWindow : uiManager->shopWindow;
        uiManager->currentWindow = back ? back : openedFrom;
    }
    Unsubscribe(*this);
}

}  // namespace varnhold
