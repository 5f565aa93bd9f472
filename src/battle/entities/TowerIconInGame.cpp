/*
 * Drives one tower icon from setup through purchase to cooldown. Initialize fills the widgets from
 * the tower's catalogue entry and connects the button to SpawnTower, or falls back to EmptySlot
 * when there is no entry. SpawnTower pays the mana, starts the cooldown routine and has the
 * factory build on its chosen place. The flags isEmpty and isCoolDown gate both the click and the
 * mana check.
 */
#include "battle/entities/TowerIconInGame.h"

#include <fmt/format.h>

#include <cmath>

#include "account/owned/PlayerTowerData.h"
#include "battle/ManaController.h"
#include "battle/entities/PopupWindow.h"
#include "battle/entities/TowerFactory.h"
#include "menu/App.h"
#include "menu/audio/AudioEngine.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace varnhold {

void TowerIconInGame::Show(platform::Component* widget, bool visible) {
    if (widget != nullptr) widget->gameObject().SetActive(visible);
}

// The catalogue entry of the owned tower; the owned tower's own entry when the catalogue lacks it.
const TowerData* TowerIconInGame::Entry() const {
    if (!inventoryItem) return nullptr;
    const App* app = App::Instance(GetEngine());
    if (app != nullptr && app->CatalogueRoots()) {
        const auto& list = app->TowerAssets().towerDataList;
        const int id = inventoryItem->assetID;
        // The id is an index into the catalogue; an id out of range or a null entry falls through
        // to the owned tower's own data.
        if (id >= 0 && static_cast<size_t>(id) < list.size() && list[static_cast<size_t>(id)])
            return list[static_cast<size_t>(id)].get();
    }
    return inventoryItem->TowerDataPtr().get();
}

void TowerIconInGame::Initialize(std::shared_ptr<PlayerTowerData> item, ManaController* mana,
                                 TowerFactory* factory, PopupWindow* popup) {
    inventoryItem = std::move(item);
    manaController = mana;
    towerFactory = factory;
    popupWindow = popup;
    const TowerData* data = Entry();
    if (data == nullptr) return EmptySlot(icon ? icon->sprite : std::string());
    if (icon) icon->sprite = data->Icon();
    if (background) background->sprite = data->BackgroundIcon();
    cooldown = data->Cooldown();
    if (level) {
        Show(level.Get(), true);
        level->text = fmt::format("{0}", inventoryItem->Level);
    }
    manaCost = data->ManaCost();
    if (manaCostText) manaCostText->text = fmt::format("{0}", manaCost);
    // CheckMana reads isEmpty and manaCost, so both must be set before it is called below.
    isEmpty = false;
    if (spawnButton) {
        spawnButton->interactable = CheckMana();
        // Clearing first keeps a repeated Initialize from adding a second listener, which would
        // run SpawnTower twice per click.
        spawnButton->onClick.RemoveAllListeners();
        spawnButton->onClick.AddListener<&TowerIconInGame::SpawnTower>(this);
    }
    Show(icon.Get(), true);
    if (manaObject) manaObject->SetActive(true);
    if (background) background->color = platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void TowerIconInGame::EmptySlot(const std::string& sprite) {
    isEmpty = true;
    if (background) {
        background->sprite = defaultBackGround;
        background->color = emptyBackgroundColor;
    }
    Show(level.Get(), false);
    if (icon) icon->sprite = sprite;
    if (spawnButton) {
        spawnButton->interactable = false;
        spawnButton->onClick.RemoveAllListeners();
    }
    if (manaObject) manaObject->SetActive(false);
}

// True means the icon is in use, not that the tower is affordable: with 3 mana and a cost of 5 it
// shows the cost image and still returns true.
bool TowerIconInGame::CheckMana() {
    if (isCoolDown || isEmpty || !manaController) return false;
    if (manaController->MP < manaCost) {
        Show(manaCostImage.Get(), true);
    } else {
        Show(manaCostImage.Get(), false);
        if (spawnButton) spawnButton->interactable = true;
    }
    return true;
}

void TowerIconInGame::SpawnTower() {
    // An empty slot builds nothing and a cooling icon is not pressable.
    if (isEmpty || isCoolDown || !manaController) return;
    // The window may still be open for a place a tower has since been dragged onto; building there would
    // stack two towers on one place.
    if (towerFactory != nullptr && towerFactory->SpawnPlaceTaken()) {
        GetEngine().Log().Info("SpawnTower: the chosen place is taken; nothing built");
        if (popupWindow) popupWindow->Close();
        return;
    }
    // The button can be pressed while mana is short; the press then only plays a sound, and the
    // window stays open.
    if (manaController->MP < manaCost) return PlaySound(static_cast<int>(TypeSoundEvent::NotYet));
    manaController->SubtractMana(manaCost);
    // Set before the routine starts, so another click is turned away at the top of SpawnTower.
    isCoolDown = true;
    if (spawnButton) spawnButton->interactable = false;
    Show(coolDownImage.Get(), true);
    StartCoroutine(CooldownRoutine());
    const TowerData* data = Entry();
    if (towerFactory != nullptr && data != nullptr)
        towerFactory->CreateSelf(inventoryItem->assetID, 1, data->Damage(), data->AttackSpeed());
    PlaySound(static_cast<int>(TypeSoundEvent::SpawnTower));
    if (popupWindow) popupWindow->Close();
}

void TowerIconInGame::PlaySound(int event) const {
    if (AudioEngine* audio = AudioEngine::Instance(GetEngine()))
        audio->Play(static_cast<TypeSoundEvent>(event));
}

// Counts frame durations, so the window's hiding does not stop it.
platform::Routine TowerIconInGame::CooldownRoutine() {
    float timer = cooldown;
    // With a cooldown of 2.5 the text starts at 3 and the fill at 1; when 1.5 is left they are 2
    // and 0.6. Rounding up keeps the text from showing 0 while time remains. A cooldown of 0 skips
    // the loop and ends at once.
    while (timer > 0.0f) {
        if (cooldownText) cooldownText->text = fmt::format("{}", static_cast<int64_t>(std::ceil(timer)));
        if (coolDownImage) coolDownImage->SetFillAmount(timer / cooldown);
        timer -= GetEngine().time().deltaTime();
        co_await platform::NextFrame{};
    }
    EndCooldown();
}

void TowerIconInGame::EndCooldown() {
    // The button is released whatever the mana is, because SpawnTower tests the mana at the press.
    if (spawnButton) spawnButton->interactable = true;
    Show(coolDownImage.Get(), false);
    if (cooldownText) cooldownText->text.clear();
    isCoolDown = false;
}

}  // namespace varnhold
