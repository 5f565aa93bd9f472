/*
 * Flies a shell along an arc to a moving target and settles what happens on landing. Initialize
 * fixes the start point and arc height; FixedUpdate then refreshes the target position and calls
 * Fly until lerp passes 1, when Arrive picks the single or the splash hit. Both set hit, which
 * stops further flight, and end in ShowHit, whose timer removes the object. If the target dies
 * earlier, its destroy event removes the shell instead.
 */
#include "battle/entities/Shell.h"

#include <vector>

#include "account/BattleType.h"
#include "battle/DisconnectPlayerTrigger.h"
#include "battle/IDamageSystem.h"
#include "battle/entities/Parabola.h"
#include "battle/entities/ShellData.h"
#include "menu/App.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"

namespace varnhold {

namespace {

// The field's up is -z; shells keep their top towards it.
constexpr platform::Vector3 kFieldUp{0.0f, 0.0f, -1.0f};

// An object queued for destruction already counts as gone, even while the reference still
// resolves.
bool Exists(const platform::Ref<platform::GameObject>& object) {
    return object && !object->IsDestroyQueued();
}

}  // namespace

void Shell::Initialize(platform::Ref<platform::GameObject> newTarget, int newDmg, bool mine) {
    target = newTarget;
    dmg = newDmg;
    isMine = mine;
    if (Exists(target)) {
        if (auto* damage = target->GetComponent<IDamageSystem>()) {
            damage->OnObjectDestroy().Subscribe<&Shell::IfTargetDestroy>(this);
            // Kept apart from target so that Unsubscribe still finds the right object after target
            // changes.
            subscribedTo = target;
        }
        transform().LookAt(target->transform().position(), kFieldUp);
        targetPos = target->transform().position();
    }
    startPos = transform().position();
    lerp = 0.0f;
    // The arc peaks at a tenth of the launch distance: a target 8 units away gives 0.8. It stays
    // fixed even if the target moves on.
    height = Exists(target) ? platform::Vector3::Distance(startPos, targetPos) / 10.0f : 0.0f;
}

void Shell::Initialize(platform::Ref<platform::GameObject> newTarget, int newDmg, bool mine,
                       TowerEffect newEffect) {
    effect = newEffect;
    haveEffect = true;
    Initialize(std::move(newTarget), newDmg, mine);
}

void Shell::FixedUpdate() {
    // A shell already on its way out still sees the frame's remaining fixed steps.
    if (hit || gameObject().IsDestroyQueued()) return;
    if (!Exists(target)) {
        GetEngine().Destroy(&gameObject());
        return;
    }
    // Refreshed before the arrival check, so the landing and the splash centre use the current
    // position.
    targetPos = target->transform().position();
    if (lerp > 1.0f) {
        Arrive();
        return;
    }
    Fly();
}

void Shell::Arrive() {
    if (ConnectionLost()) {
        GetEngine().Destroy(&gameObject());
        return;
    }
    if (massDmg)
        MassHit();
    else
        Hit();
}

void Shell::Fly() {
    transform().SetPosition(Parabola::CreateParabola(startPos, targetPos, height, lerp));
    transform().LookAt(targetPos, kFieldUp);
    // With speed 2 and a fixed step of 0.02 s, progress grows by 0.04 a step, for a flight of
    // about half a second.
    lerp += GetEngine().time().fixedDeltaTime() * speed;
}

// Outside PvP, or without an App, there is no connection to lose and the shell lands normally.
bool Shell::ConnectionLost() const {
    const App* app = App::Instance(GetEngine());
    if (app == nullptr || app->battleType() != BattleType::PvP) return false;
    return !DisconnectPlayerTrigger::connecting(GetEngine());
}

void Shell::Hit() {
    hit = true;
    // Landed: a death from this very hit must not take the visual away with it.
    Unsubscribe();
    if (isMine && Exists(target)) {
        MakeDamage();
        if (haveEffect) CreateEffectWeapon(effect, target);
    }
    ShowHit();
}

void Shell::MassHit() {
    hit = true;
    Unsubscribe();
    if (isMine && Exists(target)) {
        // Snapshot first: damage may kill and remove units while the splash is dealt.
        std::vector<platform::Ref<platform::GameObject>> near;
        // The target's siblings are the splash candidates, the target itself among them; without a
        // parent it is the sole candidate.
        if (platform::Transform* side = target->transform().parent()) {
            for (platform::Transform* child : side->Children()) near.emplace_back(&child->gameObject());
        } else {
            near.push_back(target);
        }
        for (const auto& object : near) {
            // Checked per object at its turn, since damage dealt earlier in the loop may have
            // queued it for destruction.
            if (!Exists(object) || object->GetComponent<IDamageSystem>() == nullptr) continue;
            // The edge is included: with radius 2, a unit at exactly 2 is hit.
            if (platform::Vector3::Distance(object->transform().position(), targetPos) > radius) continue;
            MakeDamage(*object);
            if (haveEffect) CreateEffectWeapon(effect, object);
        }
    }
    ShowHit();
}

void Shell::ShowHit() {
    if (bullet) bullet->SetActive(false);
    transform().SetPosition(targetPos);
    if (particle) particle->SetActive(true);
    // A mirror's shot shows the same landing; only the firing peer spawns the networked visual.
    if (isMine)
        if (auto* data = GetComponent<ShellData>()) data->Hit();
    // The object stays alive for the delay so the hit visual can be seen.
    StartCoroutine(DestroyTimer());
}

platform::Routine Shell::DestroyTimer() {
    co_await platform::WaitForSeconds(kDestroyDelay);
    GetEngine().Destroy(&gameObject());
}

// Runs from the target's destroy event. Unsubscribing first leaves nothing for OnDisable to undo
// later.
void Shell::IfTargetDestroy() {
    Unsubscribe();
    if (hit) return;
    target = nullptr;
    GetEngine().Destroy(&gameObject());
}

void Shell::Unsubscribe() {
    if (!subscribedTo) return;
    if (auto* damage = subscribedTo->GetComponent<IDamageSystem>())
        damage->OnObjectDestroy().Unsubscribe<&Shell::IfTargetDestroy>(this);
    subscribedTo = nullptr;
}

// Keeps the target's event from calling a shell that is no longer active.
void Shell::OnDisable() { Unsubscribe(); }

// The flag is ignored, so entering and leaving a pause both discard the shell.
void Shell::OnApplicationPause(bool) { GetEngine().Destroy(&gameObject()); }

}  // namespace varnhold
