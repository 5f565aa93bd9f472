#pragma once
// A battle scene with a walkable field for unit tests: navmesh, castle stand-ins, unit objects built as
// the unit templates are (view, agent, obstacle, animator, HP bar), and helpers to run and sample time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../BattleTestScene.h"
#include "DamageTargetStub.h"
#include "account/catalogue/MobData.h"
#include "account/owned/PlayerMobData.h"
#include "battle/entities/NewUnit.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Template.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/ui/Slider.h"

namespace varnhold::testing {

struct UnitStats {
    TypeAttack type = TypeAttack::Melee;
    int damage = 10;
    // Attacks per second, as the catalogue gives it.
    float attacksPerSecond = 1.0f;
    int defence = 0;
    int hp = 100;
    float speed = 3.0f;
    float range = 1.0f;
};

class UnitTestField : public BattleTestScene {
public:
    // Seconds after "Hit" turns true at which the ranged swing releases its shell.
    static constexpr float kReleaseDelay = 0.2f;
    static constexpr float kShellSpeed = 5.0f;

    UnitTestField();
    explicit UnitTestField(InRoom room);

    platform::NavigationWorld& world;
    // The castles' stand-ins: own castle at y = -10, the opponent's at y = +10.
    DamageTargetStub* selfCastle = nullptr;
    DamageTargetStub* enemyCastle = nullptr;

    PlayerMobData Data(const UnitStats& stats);
    // An own unit (SelfInitialize with a record in selfUnitCash) or a bot unit, listed like the factory does.
    NewUnit& Own(platform::Vector3 at, const UnitStats& stats = {}, const std::string& name = "own");
    NewUnit& Bot(platform::Vector3 at, const UnitStats& stats = {}, const std::string& name = "bot");
    // A unit object as the templates build it, without NewUnit.
    platform::GameObject& UnitObject(platform::Vector3 at, const std::string& name, TypeAttack type);
    // A standing opposing unit that only takes hits (in enemyUnits) or an own one (in selfUnits).
    DamageTargetStub& EnemyDummy(platform::Vector3 at, int hp = 100000, const std::string& name = "dummy");
    DamageTargetStub& SelfDummy(platform::Vector3 at, int hp = 100000, const std::string& name = "ally");

    static platform::Animator& Anim(const NewUnit& unit);
    static platform::Slider& Bar(const NewUnit& unit);
    template <class State>
    static bool In(const NewUnit& unit) {
        return unit.CurrentState() != nullptr && unit.CurrentState() == unit.GetState<State>();
    }
    // When each shell was created.
    std::vector<float> shellTimes;
    // Steps frames of 1/60 s for `seconds`, calling `each` after every frame.
    void Run(double seconds, const std::function<void()>& each = {});
    // Steps frames until at least one more fixed step has run.
    void NextFixedStep();
    float Now() { return engine.time().time(); }
    float Distance(const platform::GameObject& a, const platform::GameObject& b) const;

private:
    void MakeField();
    DamageTargetStub& Dummy(platform::Vector3 at, int hp, const std::string& name);

    std::shared_ptr<platform::AnimatorController> rangedAnimation;
    std::shared_ptr<platform::AnimatorController> mixedAnimation;
    std::shared_ptr<platform::AnimatorController> meleeAnimation;
    platform::Template shellTemplate;
    std::vector<std::shared_ptr<MobData>> mobs;
};

}  // namespace varnhold::testing
