/*
 * Puts a tower on a battle place along one shared path, then finishes it for its side: the
 * player's own, the opponent's mirror or the bot's. Build finds the level template, copies it
 * under the place and registers a network view; the three creators then initialise NewTower and
 * hand the object to the battle controller. A failure in Build returns null before the battle
 * controller is told of the tower. The own side also reads spawnIndexPos, shared state that must
 * be set before CreateSelf or SpawnPlaceTaken is called.
 */
#include "battle/entities/TowerFactory.h"

#include <fmt/format.h>

#include <utility>

#include "battle/BattleController.h"
#include "battle/IPoolingTowers.h"
#include "battle/ISendMessageSpawnTower.h"
#include "battle/entities/NewTower.h"
#include "battle/entities/PoolingTowers.h"
#include "battle/entities/TowerButton.h"
#include "battle/entities/TowerTemplates.h"
#include "menu/App.h"
#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/room/NetworkView.h"

namespace varnhold {

namespace {

// Without an application instance the list is empty, so each later lookup ends in LevelTemplate's
// log line and a null result.
std::vector<std::shared_ptr<TowerData>> ApplicationTowers(const platform::Engine& engine) {
    const App* app = App::Instance(engine);
    return app != nullptr ? app->TowerAssets().towerDataList : std::vector<std::shared_ptr<TowerData>>{};
}

// The sign is tested before the cast, because -1 turned into size_t would be a huge index. With 3
// places, indices 0 to 2 are accepted and 3 gives null, which Build reports.
platform::Transform* PlaceAt(const TowerPlaces& places, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= places.size()) return nullptr;
    return places[static_cast<size_t>(index)].Get();
}

}  // namespace

TowerFactory::TowerFactory(platform::Engine& engine, Collaborators c)
    : TowerFactory(engine, std::move(c), ApplicationTowers(engine)) {}

TowerFactory::TowerFactory(platform::Engine& engine, Collaborators c,
                           std::vector<std::shared_ptr<TowerData>> towerDatas)
    : engine(engine),
      towerDataList(std::move(towerDatas)),
      selfPlaces(c.selfSpawnTowerPositions),
      enemyPlaces(c.enemySpawnTowerPositions),
      selfMobs(c.selfMobs),
      enemyMobs(c.enemyMobs),
      poolingTowers(c.poolingTowers),
      sendMessageSpawnTower(c.sendMessageSpawnTower),
      battleController(c.battleController) {}

const platform::Template* TowerFactory::LevelTemplate(int towerAssetID, int towerTemplateLvl,
                                                      const char* caller) const {
    // The asset id is the position in towerDataList. The order of the tests matters: the element
    // is read only once the index is known to be in range, and a null entry counts as unknown.
    const bool known = towerAssetID >= 0 && static_cast<size_t>(towerAssetID) < towerDataList.size() &&
                       towerDataList[static_cast<size_t>(towerAssetID)];
    auto model =
        known ? towerDataList[static_cast<size_t>(towerAssetID)]->GetTowerWithLvl(towerTemplateLvl) : nullptr;
    if (!model) {
        engine.Log().Error(
            fmt::format("TowerFactory.{}: no tower {} of level {}", caller, towerAssetID, towerTemplateLvl));
        return nullptr;
    }
    // Null when unknown: the library has logged the path.
    return engine.Resources().Load(TowerTemplates::TemplatePath(model->name));
}

// Copies the template as a child of the place and resets its local pose, so the tower sits the
// same way on each place whatever the template's own root pose was.
platform::Ref<platform::GameObject> TowerFactory::PlaceCopy(const platform::Template& entry,
                                                            platform::Transform* place) {
    platform::Ref<platform::GameObject> made = engine.Instantiate(entry, place);
    if (!made) return nullptr;
    platform::Transform& t = made->transform();
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    t.SetLocalPosition(standartLocalPosition);
    t.SetLocalRotation(platform::Quaternion::identity());
    return made;
}

// The place is checked first, so a non-null result also tells the caller that its place pointer
// may be dereferenced. The caller's name serves only the log lines.
platform::Ref<platform::GameObject> TowerFactory::Build(int towerAssetID, int towerTemplateLvl,
                                                        platform::Transform* place, int32_t viewID,
                                                        const char* caller) {
    if (place == nullptr) {
        engine.Log().Error(fmt::format("TowerFactory.{}: no tower place to build on", caller));
        return nullptr;
    }
    const platform::Template* entry = LevelTemplate(towerAssetID, towerTemplateLvl, caller);
    if (entry == nullptr) return nullptr;
    platform::Ref<platform::GameObject> made = PlaceCopy(*entry, place);
    if (!made) return nullptr;
    auto* netView = made->GetComponent<platform::NetworkView>();
    // Templates from TowerTemplates already carry a view; one is added only for a template that
    // lacks it.
    if (netView == nullptr) netView = &made->AddComponent<platform::NetworkView>();
    // 0 asks for a fresh local id, for towers this peer creates; another value, such as 1005, is
    // taken as given so that the mirror shares its owner's id.
    const bool registered = viewID == 0 ? netView->AllocateAndRegister() : netView->RegisterAs(viewID);
    if (!registered) {
        engine.Log().Error(fmt::format("TowerFactory.{}: the tower's view could not be registered", caller));
        // The copy already stands on the place, so it is removed again rather than left there
        // without a registered view.
        engine.Destroy(made.Get());
        return nullptr;
    }
    return made;
}

void TowerFactory::DisablePlaceCollider(platform::Transform& place) const {
    if (auto* collider = place.gameObject().GetComponent<platform::Collider>()) collider->SetEnabled(false);
}

// Builds on the place chosen through spawnIndexPos, then makes the tower draggable, announces it
// to the other peer and reports it to the battle. It does not test whether the place is taken;
// SpawnPlaceTaken answers that beforehand.
platform::Ref<platform::GameObject> TowerFactory::CreateSelf(int towerAssetID, int towerTemplateLvl,
                                                             int damage, float speedAttack) {
    if (!battleController) {
        engine.Log().Error("TowerFactory.CreateSelf: no battle");
        return nullptr;
    }
    platform::Transform* place = PlaceAt(selfPlaces, spawnIndexPos);
    platform::Ref<platform::GameObject> made = Build(towerAssetID, towerTemplateLvl, place, 0, "CreateSelf");
    if (!made) return nullptr;
    // Build has refused a null place by now, so the dereference holds.
    DisablePlaceCollider(*place);
    auto* tower = made->GetComponent<NewTower>();
    if (tower == nullptr) tower = &made->AddComponent<NewTower>();
    tower->SetPlaceIndex(spawnIndexPos);
    tower->SelfInitialize(towerAssetID, damage, speedAttack, battleController.Get(), towerTemplateLvl);
    // The cast gives null when the collaborator is absent or is another implementation of the
    // interface; TowerButton then ignores presses and releases.
    made->AddComponent<TowerButton>().poolingTowers = dynamic_cast<PoolingTowers*>(poolingTowers);
    // Sent only after Build, because the message carries the view id registered there, which the
    // other peer needs for its mirror.
    if (sendMessageSpawnTower != nullptr)
        sendMessageSpawnTower->SendMessageSpawnEnemyTower(
            NewTower::ViewIdOf(made), towerAssetID, towerTemplateLvl, damage, speedAttack, spawnIndexPos);
    battleController->ObjectSpawned();
    battleController->AddTower(BattleSide::Self, made);
    // Raised last, so listeners run when the battle controller already has the tower.
    selfTowerSpawned.Raise();
    return made;
}

bool TowerFactory::SpawnPlaceTaken() const {
    return NewTower::StandingOn(PlaceAt(selfPlaces, spawnIndexPos)) != nullptr;
}

// The damage and attack speed sent by the owner are not used: the mirror is initialised with its
// asset id and the battle only.
platform::Ref<platform::GameObject> TowerFactory::CreateEnemy(int32_t viewID, int32_t towerAssetID,
                                                              int32_t towerTemplateLvl, int32_t /*damage*/,
                                                              float /*speedAttack*/, int32_t spawnPos) {
    if (!battleController) {
        engine.Log().Error("TowerFactory.CreateEnemy: no battle");
        return nullptr;
    }
    // The opponent names the id: an id of 0 would take a fresh local one, so it is refused.
    if (viewID <= 0) {
        engine.Log().Error(fmt::format("TowerFactory.CreateEnemy: view id {} refused", viewID));
        return nullptr;
    }
    platform::Ref<platform::GameObject> made =
        Build(towerAssetID, towerTemplateLvl, PlaceAt(enemyPlaces, spawnPos), viewID, "CreateEnemy");
    if (!made) return nullptr;
    auto* tower = made->GetComponent<NewTower>();
    if (tower == nullptr) tower = &made->AddComponent<NewTower>();
    tower->SetPlaceIndex(spawnPos);
    tower->EnemyInitialize(towerAssetID, battleController.Get());
    battleController->AddTower(BattleSide::Enemy, made);
    return made;
}

// Uses a fresh local view id like an own tower, but sends no message, adds no drag handle and
// leaves the place's collider alone.
platform::Ref<platform::GameObject> TowerFactory::CreateBot(platform::Transform* position, int towerAssetID,
                                                            int towerTemplateLvl, int damage,
                                                            float speedAttack) {
    if (!battleController) {
        engine.Log().Error("TowerFactory.CreateBot: no battle");
        return nullptr;
    }
    platform::Ref<platform::GameObject> made =
        Build(towerAssetID, towerTemplateLvl, position, 0, "CreateBot");
    if (!made) return nullptr;
    auto* tower = made->GetComponent<NewTower>();
    if (tower == nullptr) tower = &made->AddComponent<NewTower>();
    // The caller gives a transform, so its index is found by comparing pointers: a match with the
    // third enemy place sets index 2. A position outside the list leaves the index untouched.
    for (size_t i = 0; i < enemyPlaces.size(); ++i)
        if (enemyPlaces[i].Get() == position) tower->SetPlaceIndex(static_cast<int32_t>(i));
    tower->BotInitialize(towerAssetID, damage, speedAttack, battleController.Get(), towerTemplateLvl);
    battleController->AddTower(BattleSide::Enemy, made);
    botTowerSpawned.Raise();
    return made;
}

}  // namespace varnhold
