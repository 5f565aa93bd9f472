/*
 * Runs one unit button from setup through spawn and cooldown. SetupIcon copies the unit's cost and
 * cooldown into the button and hooks up the click; SpawnUnit pays from the mana pool, asks the
 * factory for the unit and starts a coroutine that counts down frame by frame. The flags isEmpty
 * and isCoolDown gate both the click and the mana look, so they must be set before CheckMana runs.
 */
#include "battle/entities/MobIconInGame.h"

#include <fmt/format.h>

#include <cmath>

#include "account/owned/PlayerMobData.h"
#include "battle/ManaController.h"
#include "battle/entities/UnitFactory.h"
#include "menu/audio/AudioEngine.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace varnhold {

void MobIconInGame::Show(const platform::Ref<platform::Image>& image, bool visible) {
    if (image) image->gameObject().SetActive(visible);
}

void MobIconInGame::SetupIcon(std::shared_ptr<PlayerMobData> mobData, int lvl, UnitFactory* factory,
                              ManaController* mana) {
    if (!mobData) {
        EmptyButton();
        return;
    }
    playerMobData = std::move(mobData);
    manaController = mana;
    unitFactory = factory;
    if (levelObj) levelObj->SetActive(true);
    if (level) level->text = fmt::format("{0}", lvl);

    const MobData& unit = playerMobData->UnitData();
    nameUnit = unit.Name();
    cooldown = unit.Cooldown();
    Show(manaObject, true);
    manaCost = unit.ManaCost();
    if (manaCostText) manaCostText->text = fmt::format("{0}", manaCost);
    isCoolDown = false;

    if (icon) icon->sprite = unit.Icon();
    if (background) background->sprite = unit.BackgroundIcon();
    // Must be cleared before CheckMana below, which returns false for an empty slot and would
    // leave the button uninteractable.
    isEmpty = false;
    if (spawnButton) {
        spawnButton->interactable = CheckMana();
        // Setup can run again for another unit; clearing first keeps one click from spawning
        // twice.
        spawnButton->onClick.RemoveAllListeners();
        spawnButton->onClick.AddListener<&MobIconInGame::SpawnUnit>(this);
    }
}

void MobIconInGame::EmptyButton() {
    if (icon) icon->sprite = empty;
    Show(manaObject, false);
    if (levelObj) levelObj->SetActive(false);
    isEmpty = true;
}

// The result says whether the slot is usable, not whether the mana suffices: with 3 mana and a
// cost of 5 it greys the look to half and still returns true. The button thus stays clickable and
// SpawnUnit can answer with the NotYet sound.
bool MobIconInGame::CheckMana() {
    if (isEmpty || isCoolDown || !manaController) return false;
    float grey = 1.0f;
    if (manaController->MP < manaCost) {
        Show(noMana, true);
        grey = 0.5f;
    } else {
        Show(noMana, false);
        if (spawnButton) spawnButton->interactable = true;
    }
    const platform::Color look{grey, grey, grey, 1.0f};
    if (manaObject) manaObject->color = look;
    if (manaCostText) manaCostText->color = look;
    return true;
}

void MobIconInGame::CheckMana(int32_t) { CheckMana(); }

void MobIconInGame::SpawnUnit() {
    // An empty slot has nothing to spawn and a cooling one is not pressable.
    if (isEmpty || isCoolDown || !manaController) return;
    if (manaController->MP < manaCost) {
        if (AudioEngine* audio = AudioEngine::Instance(GetEngine())) audio->Play(TypeSoundEvent::NotYet);
        return;
    }
    manaController->SubtractMana(manaCost);
    // From here until EndCooldown, CheckMana returns early, so a change of the pool cannot make
    // the button interactable again.
    isCoolDown = true;
    if (spawnButton) spawnButton->interactable = false;
    Show(cooldownImage, true);
    Show(manaObject, false);
    if (unitFactory != nullptr) unitFactory->CreateSelf(playerMobData);
    ++countSpawnUnit;
    // The counter is raised first, so the 5th, 10th and 15th spawns get the battle cry.
    PlaySound(countSpawnUnit % kBattleCryEvery == 0);
    StartCoroutine(CooldownRoutine());
}

void MobIconInGame::PlaySound(bool battleCry) const {
    AudioEngine* audio = AudioEngine::Instance(GetEngine());
    if (audio == nullptr) return;
    audio->Play(battleCry ? TypeSoundEvent::KillThem : TypeSoundEvent::SpawnUnit);
}

// Counts frame durations, so only the time scale slows it; the battle's pause does not reach it.
platform::Routine MobIconInGame::CooldownRoutine() {
    // A cooldown of zero skips the loop and ends at once, without waiting a frame.
    float timer = cooldown;
    while (timer > 0.0f) {
        ShowCooldown(timer);
        timer -= GetEngine().time().deltaTime();
        co_await platform::NextFrame{};
    }
    EndCooldown();
}

void MobIconInGame::ShowCooldown(float timer) {
    // Whole seconds left, written the same in every locale.
    if (cooldownText) cooldownText->text = fmt::format("{}", static_cast<int64_t>(std::ceil(timer)));
    // With 2.3 of 4 seconds left the text reads 3 and the fill is 0.575; the check avoids dividing
    // by zero.
    if (cooldownImage) cooldownImage->SetFillAmount(cooldown > 0.0f ? timer / cooldown : 0.0f);
}

// The mana look waits for the next change of the pool.
void MobIconInGame::EndCooldown() {
    Show(manaObject, true);
    // Enabled whatever the pool holds, since SpawnUnit compares the mana again on the click.
    if (spawnButton) spawnButton->interactable = true;
    Show(cooldownImage, false);
    if (cooldownText) cooldownText->text.clear();
    isCoolDown = false;
}

}  // namespace varnhold
