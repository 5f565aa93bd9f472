/*
 * Mirrors a unit owned by another peer: it shows the unit, works out the damage the unit takes
 * here and sends the resulting HP over the network view. A set-up call comes first, either
 * EnemyInitialize or one of the two ReInitialize forms; they combine SharedSetUp, which links
 * controller, template and HP bar, with TakeView, which binds the remote calls. HP lives both in
 * the object and in the UnitCash record, and hits are ignored until that record is there.
 */
#include "battle/entities/EnemyUnit.h"

#include <algorithm>

#include "account/owned/PlayerMobData.h"
#include "battle/BattleController.h"
#include "battle/DamageAfterDefence.h"
#include "battle/RemoteCallNames.h"
#include "battle/UnitCash.h"
#include "battle/entities/MobHpBar.h"
#include "battle/entities/NewUnit.h"
#include "battle/entities/Shell.h"
#include "battle/entities/UnitTemplateData.h"
#include "platform/anim/AnimatorBehaviour.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/room/NetworkView.h"

namespace varnhold {

namespace {
// Identifies the bar's subscription on OnHpChanget.
constexpr char kBarTagValue = 0;
// Only the address matters, as a key that no other object shares; Unsubscribe has to be given the
// same one.
const void* const kBarTag = &kBarTagValue;
}  // namespace

platform::NetworkView* EnemyUnit::view() const { return networkView.Get(); }

BattleController* EnemyUnit::battleController() const { return controllerRef.Get(); }

platform::Animator* EnemyUnit::animator() const {
    return animatorComponent ? &animatorComponent->animator() : nullptr;
}

// An id that the room does not know gives null, and the callers then store an empty target.
platform::GameObject* EnemyUnit::ObjectOfView(int32_t id) const {
    platform::RoomView* found = GetEngine().Room().FindView(id);
    return found != nullptr ? GetEngine().ObjectFromHandle(found->ObjectHandle()) : nullptr;
}

// The template is read first because the bar subscription and the recolouring below depend on what
// it supplies. Flags guard the pause list and the bar subscription, so a repeated set-up does not
// register the unit twice.
void EnemyUnit::SharedSetUp(BattleController* controller) {
    templateData = GetComponent<UnitTemplateData>();
    if (templateData) {
        shellTemplate = templateData->shell;
        hpBar = templateData->hpBar;
    }
    controllerRef = controller;
    if (controller != nullptr && !listedAsPausable) {
        controller->AddPausedObject(this);
        listedAsPausable = true;
    }
    animatorComponent = GetComponent<platform::AnimatorBehaviour>();
    SubscribeBar();
    RecolorAsEnemy();
    // The owner's unit steers its own way; a mirror must not block this peer's walkers.
    if (auto* obstacle = GetComponent<platform::NavMeshObstacle>()) obstacle->SetEnabled(false);
}

// Points into the controller's own list, so it follows later changes there; null without a
// controller.
const EnemyUnit::ObjectList* EnemyUnit::myUnitList() const {
    const BattleController* controller = controllerRef.Get();
    return controller != nullptr ? &controller->Units(BattleSide::Enemy) : nullptr;
}

void EnemyUnit::RecolorAsEnemy() {
    if (!templateData) return;
    for (const auto& renderer : templateData->mesh)
        if (renderer) renderer->material = templateData->enemyMaterial;
    if (hpBar) hpBar->SetEnemyColor();
}

void EnemyUnit::SubscribeBar() {
    if (!hpBar || barSubscribed) return;
    // By handle: the bar is a child object and may go first.
    OnHpChanget.Subscribe(this, kBarTag, [bar = hpBar](int32_t hp) {
        if (bar) bar->ChangetHP(hp);
    });
    barSubscribed = true;
}

void EnemyUnit::UnsubscribeBar() {
    if (!barSubscribed) return;
    OnHpChanget.Unsubscribe(this, kBarTag);
    barSubscribed = false;
}

void EnemyUnit::TakeView() {
    networkView = GetComponent<platform::NetworkView>();
    BindRemoteCalls();
}

// Without a view the flag stays unset, so a later TakeView can still bind. Once bound, further
// calls do nothing, which keeps the handlers from being registered again.
void EnemyUnit::BindRemoteCalls() {
    if (!networkView || remoteCallsBound) return;
    auto& methods = networkView->Methods();
    methods.Register(RemoteCallNames::SetInitializeData,
                     [this](int32_t hp, int32_t def, int32_t id) { SetInitializeData(hp, def, id); });
    methods.Register(RemoteCallNames::RPCFindTarget, [this](int32_t id) { RPCFindTarget(id); });
    methods.Register(RemoteCallNames::RPCAttack, [this] { RPCAttack(); });
    remoteCallsBound = true;
}

void EnemyUnit::EnemyInitialize(const PlayerMobData& d, BattleController* controller) {
    SharedSetUp(controller);
    HP = d.HP;
    if (hpBar) hpBar->Initialize(static_cast<float>(d.HP));
    defense = d.Defence;
    // Must come before the lookup below, which finds the record by the view's id. If none is
    // found, HP and defence are set but hits have no effect until SetInitializeData delivers a
    // record.
    TakeView();
    if (controller != nullptr && networkView) {
        if (auto record = controller->FindUnitCash(BattleSide::Enemy, networkView->ViewID())) cash = record;
    }
    isInitialize = true;
}

// Rebuilds the mirror from a stored record. The bar gets maximum and current HP separately, so a
// unit left at 40 of 100 comes back with a partly empty bar. SharedSetUp runs first so that the
// bar is already subscribed when the HP is raised.
void EnemyUnit::ReInitialize(BattleController* controller, std::shared_ptr<UnitCash> record) {
    SharedSetUp(controller);
    cash = std::move(record);
    if (cash) {
        HP = cash->HP;
        defense = cash->defence;
        if (hpBar) hpBar->Initialize(static_cast<float>(cash->MaxHP), static_cast<float>(HP));
        RaiseHp();
    }
    TakeView();
}

void EnemyUnit::ReInitialize(BattleController* controller) {
    // The handlers must be bound before the request goes out, since the answer arrives as a
    // SetInitializeData call. Until then the mirror has no values from its owner.
    TakeView();
    if (networkView) networkView->Send(RemoteCallNames::GetInitializeData);
    SharedSetUp(controller);
}

void EnemyUnit::SetInitializeData(int32_t hp, int32_t def, int32_t id) {
    auto record = std::make_shared<UnitCash>();
    // The HP received counts as both maximum and current, so the bar starts full. The same record
    // is handed to the controller under the view's id and kept in cash, where GetDamage goes on
    // updating its HP.
    record->MaxHP = record->HP = hp;
    record->defence = def;
    if (BattleController* controller = battleController(); controller != nullptr && networkView)
        controller->KeepUnitCash(BattleSide::Enemy, networkView->ViewID(), record);
    cash = record;
    defense = def;
    HP = hp;
    if (hpBar) hpBar->Initialize(static_cast<float>(hp), static_cast<float>(hp));
    RaiseHp();
    target = ObjectOfView(id);
}

void EnemyUnit::RaiseHp() { OnHpChanget.Raise(HP); }

// Sends the HP that remains, not the damage: at 100 HP, a hit worth 30 after defence sends 70. The
// value is not cut off at 0, so a last hit can send a negative number. The dead flag makes sure
// that Death runs once, however many hits follow.
void EnemyUnit::GetDamage(int dmg) {
    // Without a record the mirror knows neither its HP nor its defence, so a hit could not be reported right.
    if (dead || !cash) return;
    HP -= DamageAfterDefence(dmg, defense);
    cash->HP = HP;
    if (networkView) networkView->Send(RemoteCallNames::RpcGetDamage, {HP});
    if (OnHpChanget.Count() > 0) RaiseHp();
    if (HP <= 0) {
        dead = true;
        Death();
    }
}

// The object stays until the owner, having learnt the HP, destroys its unit through the room service.
void EnemyUnit::Death() {
    GetEngine().Log().Error("Death");
    // The unit leaves the battle's list before objectDestroy is raised, so listeners no longer
    // find it there. The bar is released last, after GetDamage has already shown it the final HP.
    if (BattleController* controller = controllerRef.Get())
        controller->RemoveUnit(BattleSide::Enemy, platform::Ref<platform::GameObject>(&gameObject()));
    objectDestroy.Raise();
    UnsubscribeBar();
}

void EnemyUnit::Pause() {
    if (platform::Animator* anim = animator()) {
        anim->SetBool("Attack", false);
        anim->SetBool("Move", false);
    }
}

// An unknown id clears the target instead of keeping the old one.
void EnemyUnit::RPCFindTarget(int32_t id) { target = ObjectOfView(id); }

// The owner's shot, shown from the mirror's own position; it deals no damage here.
void EnemyUnit::RPCAttack() {
    if (shellTemplate == nullptr) return;
    platform::Ref<platform::GameObject> made =
        GetEngine().Instantiate(*shellTemplate, transform().position(), platform::Quaternion::identity());
    if (!made) return;
    if (auto* shot = made->GetComponent<Shell>()) shot->Initialize(target, 0, false);
}

void EnemyUnit::OnDestroy() {
    // Does nothing if Death has already released the bar, but is needed for a mirror removed while
    // still alive.
    UnsubscribeBar();
    if (BattleController* controller = battleController(); controller != nullptr && listedAsPausable)
        controller->RemovePausedObject(this);
    listedAsPausable = false;
}

}  // namespace varnhold
