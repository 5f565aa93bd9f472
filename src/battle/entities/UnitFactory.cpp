/*
 * Turns unit data into objects on the field and lists them in the battle controller, where target
 * searches find them. Online, an own unit is made by the room service on both peers; its view id
 * is then sent over, and CreateEnemy on the other side uses that id to find the same object and
 * make it a mirror. After a rejoin the reconnect methods again start from the view id: a unit
 * still on the object is relisted, otherwise it is rebuilt, with its UnitCash record if there is
 * one. Own and bot units also receive the player's base skill.
 */
#include "battle/entities/UnitFactory.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "account/owned/PlayerBaseData.h"
#include "account/owned/PlayerMobData.h"
#include "battle/BattleController.h"
#include "battle/ISendMessageSpawnUnit.h"
#include "battle/UnitCash.h"
#include "battle/entities/EnemyUnit.h"
#include "battle/entities/NewUnit.h"
#include "menu/App.h"
#include "platform/core/Engine.h"
#include "platform/room/NetworkView.h"
#include "platform/ui/Image.h"

namespace varnhold {

namespace {

// Identifies the factory's own subscription on the set-up's event.
constexpr char kAnnounceTagValue = 0;
// Only the address counts, not the value. Together with `this` it forms the key, so Subscribe and
// Unsubscribe must both pass this same pointer.
const void* const kAnnounceTag = &kAnnounceTagValue;

// Units face the opposing castle's end of the field with the field's up (-z) as their up.
constexpr platform::Vector3 kFacingPoint{0, 0, 8};
constexpr platform::Vector3 kFieldUp{0, 0, -1};

// Gives 0 for an object that has no view component.
int32_t ViewIdOf(const platform::GameObject& unit) {
    const auto* netView = unit.GetComponent<platform::NetworkView>();
    return netView != nullptr ? netView->ViewID() : 0;
}

}  // namespace

// The sender and the connect event are kept as plain pointers, so both must stay alive as long as
// the factory may use them.
UnitFactory::UnitFactory(platform::Engine& engine, Collaborators c)
    : engine(engine),
      selfCastelParent(c.selfCastelParent),
      enemyCastelParent(c.enemyCastelParent),
      selfMobsStorage(c.selfMobsStorage),
      enemyMobsStorage(c.enemyMobsStorage),
      mobsAssets(std::move(c.mobsAssets)),
      senderMessageEnemy(c.senderMessageEnemy),
      battleController(c.battleController),
      onEnemyConnect(c.onEnemyConnect),
      enemySkillImage(c.enemySkillImage) {
    // The battle type must be known before SetupSkill, which branches on Online(). Without an App
    // the type keeps its PvP default and the factory behaves as online.
    if (const App* app = App::Instance(engine)) battleType = app->battleType();
    SetupSkill();
}

// The set-up's event outlives its factories, so a pending announcement can be withdrawn here.
UnitFactory::~UnitFactory() {
    // The handler captures `this`, so it may not stay subscribed past this point. Once the skill
    // has been announced the flag is false and there is nothing to withdraw.
    if (announcing && onEnemyConnect != nullptr) onEnemyConnect->Unsubscribe(this, kAnnounceTag);
}

const PlayerBaseData* UnitFactory::CurrentBase() const {
    const App* app = App::Instance(engine);
    if (app == nullptr || !app->HasAccount()) return nullptr;
    return app->PlayerAccount().GetCurrentBase();
}

// A player without an account, a base or a bought skill leaves here, so nothing is subscribed and
// the opponent is never told of a skill.
void UnitFactory::SetupSkill() {
    const PlayerBaseData* base = CurrentBase();
    if (base == nullptr || !base->skillBuyed) return;
    selfSkillBuyed = true;
    selfSkillLvl = base->skillLvl;
    if (!Online()) {
        // The bot's units get the player's skill too.
        if (enemySkillImage) enemySkillImage->SetEnabled(true);
        return;
    }
    if (onEnemyConnect != nullptr) {
        onEnemyConnect->Subscribe(this, kAnnounceTag, [this] { AnnounceSkill(); });
        announcing = true;
    }
}

// Runs as the connect event's handler and removes itself at the end, so the skill is announced
// once even if the event is raised again. The level is read afresh because the base may have
// changed since construction; if there is no base now, the level stored by SetupSkill is sent.
void UnitFactory::AnnounceSkill() {
    if (const PlayerBaseData* base = CurrentBase()) selfSkillLvl = base->skillLvl;
    if (senderMessageEnemy != nullptr) senderMessageEnemy->EnemySkillInitialize(selfSkillLvl);
    if (announcing && onEnemyConnect != nullptr) onEnemyConnect->Unsubscribe(this, kAnnounceTag);
    announcing = false;
}

// Only shows the icon and stores the level. CreateEnemy and the rebuild methods do not apply it to
// mirrors.
void UnitFactory::EnemySkillInitialize(int32_t lvl) {
    if (enemySkillImage) enemySkillImage->SetEnabled(true);
    enemySkillBuyed = true;
    enemySkillLvl = lvl;
}

// A linear search that skips null entries, as does the search by id below.
std::shared_ptr<const MobData> UnitFactory::GetUnitData(const std::string& name) const {
    for (const auto& entry : mobsAssets)
        if (entry && entry->Name() == name) return entry;
    return nullptr;
}

std::shared_ptr<const MobData> UnitFactory::GetUnitData(int32_t id) const {
    for (const auto& entry : mobsAssets)
        if (entry && entry->idItem() == id) return entry;
    return nullptr;
}

platform::Vector3 UnitFactory::SpawnPos() {
    // x is drawn anew on each call, so two calls give different places. Online, actor 1 gets y =
    // -4 and the other player y = 4; against a bot or in the tutorial y is -4 whatever the actor
    // number.
    const float x = engine.random().Range(-2.0f, 2.0f);
    const bool firstEnd = !Online() || engine.Room().LocalActorNumber() == 1;
    return {x, firstEnd ? -4.0f : 4.0f, 0.0f};
}

// The rotation follows from where the unit stands, so the unit must be placed before this call.
void UnitFactory::FaceTheField(platform::GameObject& unit) {
    unit.transform().LookAt(kFacingPoint, kFieldUp);
}

platform::GameObject* UnitFactory::ObjectOfView(int32_t viewID, bool mine, const char* caller) const {
    platform::RoomView* found = engine.Room().FindView(viewID);
    platform::GameObject* object =
        found != nullptr ? engine.ObjectFromHandle(found->ObjectHandle()) : nullptr;
    // A missing view and a view without a live object end alike here. Past this check `found`
    // cannot be null, because the object was reached through it.
    if (object == nullptr) {
        engine.Log().Error(fmt::format("UnitFactory.{}: no unit object carries view {}", caller, viewID));
        return nullptr;
    }
    if (found->IsMine() != mine) {
        // `mine` is the owner the caller expected, so on a mismatch the text names the opposite
        // one.
        engine.Log().Error(fmt::format("UnitFactory.{}: view {} is {}; refused", caller, viewID,
                                       mine ? "the opponent's" : "one of ours"));
        return nullptr;
    }
    return object;
}

// The empty string is the failure signal; both copy methods test for it before they load anything.
std::string UnitFactory::PathOf(const PlayerMobData& unitData) const {
    const auto& model = unitData.UnitData().UnitTemplate();
    if (model) return TemplatePath(model->name);
    engine.Log().Error("UnitFactory: unit \"" + unitData.UnitData().Name() + "\" has no template");
    return {};
}

platform::Ref<platform::GameObject> UnitFactory::LocalTemplateCopy(const PlayerMobData& unitData,
                                                                   platform::Transform* storage) {
    const std::string path = PathOf(unitData);
    if (path.empty()) return nullptr;
    const platform::Template* entry = engine.Resources().Load(path);
    if (entry == nullptr) return nullptr;  // the library has logged the unknown path
    platform::Ref<platform::GameObject> made = engine.Instantiate(*entry, storage);
    if (!made) return nullptr;
    made->transform().SetLocalScale({kUnitScale, kUnitScale, kUnitScale});
    made->transform().SetLocalPosition(SpawnPos());
    return made;
}

// The room service makes the same object, with the same view id, on the other peer.
platform::Ref<platform::GameObject> UnitFactory::NetworkedCopy(const PlayerMobData& unitData) {
    const std::string path = PathOf(unitData);
    if (path.empty()) return nullptr;
    platform::RoomView* root = engine.Room().Instantiate(path, {0, 0, 0}, platform::Quaternion::identity());
    platform::GameObject* made = root != nullptr ? engine.ObjectFromHandle(root->ObjectHandle()) : nullptr;
    if (made == nullptr) return nullptr;  // the room client has logged why
    // The object is made at the origin and moved afterwards. The parent comes first, since the
    // local scale and position set below are relative to it.
    made->transform().SetParent(selfMobsStorage.Get());
    made->transform().SetLocalScale({kUnitScale, kUnitScale, kUnitScale});
    made->transform().SetLocalPosition(SpawnPos());
    return made;
}

// Needs a live battle controller, which CreateSelf has checked, and a unit already placed and
// turned, because its transform is copied into the record here.
void UnitFactory::RecordAndInitializeSelf(platform::GameObject& unit,
                                          const std::shared_ptr<PlayerMobData>& unitData) {
    auto record = std::make_shared<UnitCash>();
    // Position and rotation are stored in world terms but the scale is local; ReconnectSelf
    // restores them with the matching setters.
    record->position = unit.transform().position();
    record->rotation = unit.transform().rotation();
    record->scale = unit.transform().localScale();
    record->unitData = unitData;
    record->HP = unitData->HP;
    // The battle and the unit are handed the same record object, not two copies. The view id is
    // the key by which ReconnectSelf looks it up.
    battleController->KeepUnitCash(BattleSide::Self, ViewIdOf(unit), record);
    unit.AddComponent<NewUnit>().SelfInitialize(*unitData, battleController.Get(), record);
}

void UnitFactory::ApplySelfSkill(platform::GameObject& unit) const {
    if (!selfSkillBuyed) return;
    // The NewUnit component must already be on the object; without it the skill is skipped
    // silently.
    if (auto* newUnit = unit.GetComponent<NewUnit>()) newUnit->HumanSkill(selfSkillLvl);
}

platform::Ref<platform::GameObject> UnitFactory::CreateSelf(std::shared_ptr<PlayerMobData> unitData) {
    if (!unitData || !battleController) {
        engine.Log().Error("UnitFactory.CreateSelf: no unit data or no battle");
        return nullptr;
    }
    platform::Ref<platform::GameObject> made =
        Online() ? NetworkedCopy(*unitData) : LocalTemplateCopy(*unitData, selfMobsStorage.Get());
    if (!made) return nullptr;
    // Raised when the object exists but does not yet carry its NewUnit, and before the battle
    // lists it.
    if (battleType == BattleType::Tutorial) selfUnitSpawn.Raise();
    FaceTheField(*made);
    RecordAndInitializeSelf(*made, unitData);
    ApplySelfSkill(*made);
    // Sent once the object has its view id and final place. The other peer looks up the id with
    // ObjectOfView and the name in its own catalogue, and builds the mirror's values from the
    // level.
    if (Online() && senderMessageEnemy != nullptr)
        senderMessageEnemy->SendMessageSpawnEnemyUnit(ViewIdOf(*made), unitData->UnitData().Name(),
                                                      made->transform().localPosition(), unitData->Level);
    battleController->ObjectSpawned();
    // Listed after initialization, so a target search cannot come upon a half-built unit. The
    // failure paths return earlier and are therefore not counted by ownUnitCreated.
    battleController->AddUnit(BattleSide::Self, made);
    ownUnitCreated.Raise();
    return made;
}

platform::Ref<platform::GameObject> UnitFactory::CreateBot(std::shared_ptr<PlayerMobData> unitData) {
    if (!unitData || !battleController) {
        engine.Log().Error("UnitFactory.CreateBot: no unit data or no battle");
        return nullptr;
    }
    platform::Ref<platform::GameObject> made = LocalTemplateCopy(*unitData, enemyMobsStorage.Get());
    if (!made) return nullptr;
    // LocalTemplateCopy has put the unit at SpawnPos, which is the player's end when offline. This
    // moves it to the far end at y = 4, within a narrower band of x from -1 to 1.
    made->transform().SetLocalPosition({engine.random().Range(-1.0f, 1.0f), 4.0f, 0.0f});
    FaceTheField(*made);
    // A view of its own, so the unit can be found by view id and send its calls.
    if (auto* netView = made->GetComponent<platform::NetworkView>()) netView->AllocateAndRegister();
    // No UnitCash record is kept for a bot unit, unlike own units and mirrors.
    made->AddComponent<NewUnit>().BotInitialize(*unitData, battleController.Get());
    ApplySelfSkill(*made);
    battleController->AddUnit(BattleSide::Enemy, made);
    botUnitCreated.Raise();
    return made;
}

// The object is already there, made by the room service; this only dresses it as a mirror. The
// name, the view and its owner are checked before anything is changed, so a refused message leaves
// the object as it was.
platform::Ref<platform::GameObject> UnitFactory::CreateEnemy(int32_t viewID, const std::string& unitName,
                                                             platform::Vector3, int32_t lvl) {
    if (!battleController) return nullptr;
    std::shared_ptr<const MobData> mobData = GetUnitData(unitName);
    if (!mobData) {
        engine.Log().Error("UnitFactory.CreateEnemy: the base has no unit named \"" + unitName + "\"; view " +
                           std::to_string(viewID) + " stays without a mirror");
        return nullptr;
    }
    platform::GameObject* object = ObjectOfView(viewID, false, "CreateEnemy");
    if (object == nullptr) return nullptr;
    // A repeated spawn message for the same view would otherwise add a second EnemyUnit and list
    // the object twice.
    if (object->GetComponent<EnemyUnit>() != nullptr) {
        engine.Log().Error(fmt::format("UnitFactory.CreateEnemy: view {} is already a mirror", viewID));
        return nullptr;
    }
    // A local that ends with this call; it serves to work out the values for the given level.
    PlayerMobData playerMobData(mobData, lvl, 0);
    object->transform().SetParent(enemyMobsStorage.Get());
    object->transform().SetLocalScale({kUnitScale, kUnitScale, kUnitScale});
    auto record = std::make_shared<UnitCash>();
    record->scale = object->transform().localScale();
    // A new mirror starts at full health, so both fields take the same value.
    record->HP = record->MaxHP = playerMobData.HP;
    record->defence = playerMobData.Defence;
    battleController->KeepUnitCash(BattleSide::Enemy, viewID, record);
    object->AddComponent<EnemyUnit>().EnemyInitialize(playerMobData, battleController.Get());
    battleController->AddUnit(BattleSide::Enemy, object);
    return object;
}

template <class Unit>
platform::Ref<platform::GameObject> UnitFactory::Relist(platform::GameObject& object, Unit& unit,
                                                        BattleSide side) {
    // A dead unit is left out of the list, and the caller gets null as if there were nothing to
    // reconnect.
    if (unit.death()) return nullptr;
    unit.Pause();
    platform::Ref<platform::GameObject> made(&object);
    battleController->AddUnit(side, made);
    return made;
}

// Tries the unit still on the object first and falls back to the record. The record must exist in
// both cases, since its lookup comes before the check for a kept unit.
platform::Ref<platform::GameObject> UnitFactory::ReconnectSelf(int32_t id) {
    if (!battleController) return nullptr;
    platform::GameObject* object = ObjectOfView(id, true, "ReconnectSelf");
    if (object == nullptr) return nullptr;
    std::shared_ptr<UnitCash> record = battleController->FindUnitCash(BattleSide::Self, id);
    if (!record) {
        engine.Log().Error(fmt::format("UnitFactory.ReconnectSelf: no record of own unit {}", id));
        return nullptr;
    }
    // The room kept the object through the absence: the unit it carries is newer than its record.
    if (NewUnit* kept = object->GetComponent<NewUnit>()) return Relist(*object, *kept, BattleSide::Self);
    platform::Transform& t = object->transform();
    // The parent is set before the transform is restored, so that the local scale applies under
    // the storage and the world position and rotation are final.
    t.SetParent(selfMobsStorage.Get());
    t.SetLocalScale(record->scale);
    t.SetPosition(record->position);
    t.SetRotation(record->rotation);
    platform::Ref<platform::GameObject> made(object);
    object->AddComponent<NewUnit>().SelfReInitialize(battleController.Get(), record);
    // Checked after SelfReInitialize, so a unit whose record has no health left still gets its
    // component but is neither paused nor listed.
    if (record->HP <= 0) return nullptr;  // the unit died meanwhile: its object is on its way out
    object->GetComponent<NewUnit>()->Pause();
    // The component is new and has not had the skill yet. A kept unit goes through Relist instead
    // and is not given it a second time.
    ApplySelfSkill(*object);
    battleController->AddUnit(BattleSide::Self, made);
    return made;
}

// Shared by both enemy reconnect methods, so the log names ReconnectEnemy for either. `withRecord`
// picks the ReInitialize overload; a null record goes with false.
platform::Ref<platform::GameObject> UnitFactory::RebuildEnemy(int32_t id, std::shared_ptr<UnitCash> record,
                                                              bool withRecord) {
    platform::GameObject* object = ObjectOfView(id, false, "ReconnectEnemy");
    if (object == nullptr) return nullptr;
    if (EnemyUnit* kept = object->GetComponent<EnemyUnit>()) return Relist(*object, *kept, BattleSide::Enemy);
    object->transform().SetParent(enemyMobsStorage.Get());
    auto& mirror = object->AddComponent<EnemyUnit>();
    if (withRecord)
        mirror.ReInitialize(battleController.Get(), std::move(record));
    else
        mirror.ReInitialize(battleController.Get());
    // Paused before it is listed, as in Relist, so a rebuilt mirror enters the battle at rest.
    mirror.Pause();
    battleController->AddUnit(BattleSide::Enemy, object);
    return object;
}

platform::Ref<platform::GameObject> UnitFactory::ReconnectEnemy(int32_t id) {
    if (!battleController) return nullptr;
    std::shared_ptr<UnitCash> record = battleController->FindUnitCash(BattleSide::Enemy, id);
    // Without a record the owner is asked, as for a unit this peer never learnt of.
    if (!record) return RebuildEnemy(id, nullptr, false);
    return RebuildEnemy(id, std::move(record), true);
}

platform::Ref<platform::GameObject> UnitFactory::ExeptionReconnectEnemy(int32_t id) {
    if (!battleController) return nullptr;
    // Does not look for a record, so even a stored one is passed over and the mirror is rebuilt
    // without it.
    return RebuildEnemy(id, nullptr, false);
}

}  // namespace varnhold
