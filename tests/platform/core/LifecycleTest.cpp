#include <gtest/gtest.h>

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

using namespace varnhold::platform;

namespace {

// Writes each lifecycle call into a shared trace.
class Tracer : public Behaviour {
public:
    // The tag goes in front of every word, so that several tracers can share one trace and still
    // be told apart.
    explicit Tracer(std::string* trace, std::string tag = "") : trace(trace), tag(std::move(tag)) {}
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    // Updates are counted and not traced, which keeps the expected strings independent of the
    // number of frames.
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }

    int updates = 0;
    int fixedUpdates = 0;

private:
    void Note(const char* what) { *trace += tag + what + " "; }
    std::string* trace;
    std::string tag;
};

// Finds a sibling in Awake: proves a template is whole before anything awakes.
class NeedsSibling : public Behaviour {
public:
    void Awake() override { found = GetComponent<Tracer>() != nullptr; }
    bool found = false;
};

}  // namespace

TEST(Lifecycle, AwakeEnableAtCreationStartBeforeFirstUpdate) {
    std::string trace;  // outlives the engine, whose shutdown still reports
    Engine engine;
    auto& tracer = engine.CreateGameObject("a").AddComponent<Tracer>(&trace);
    EXPECT_EQ(trace, "awake enable ");
    EXPECT_EQ(tracer.updates, 0);
    engine.Step(1.0 / 60);
    EXPECT_EQ(trace, "awake enable start ");
    EXPECT_EQ(tracer.updates, 1);
}

TEST(Lifecycle, FixedStepsFollowScaledTimeAndAccumulate) {
    std::string trace;  // outlives the engine, whose shutdown still reports
    Engine engine;
    auto& tracer = engine.CreateGameObject("a").AddComponent<Tracer>(&trace);
    engine.Step(0.05);  // 0.04 of it fits two steps, 0.01 carries over
    EXPECT_EQ(tracer.fixedUpdates, 2);
    // The 0.01 carried over plus this 0.01 fills one more step of 0.02.
    engine.Step(0.01);
    EXPECT_EQ(tracer.fixedUpdates, 3);
    engine.time().SetTimeScale(0.5f);
    engine.Step(0.04);  // 0.02 of game time
    EXPECT_EQ(tracer.fixedUpdates, 4);
    engine.time().SetTimeScale(0);
    engine.Step(1.0);
    EXPECT_EQ(tracer.fixedUpdates, 4);
    EXPECT_EQ(tracer.updates, 4);  // frames go on at time scale 0
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    std::string trace;  // outlives the engine, whose shutdown still reports
    Engine engine;
    GameObject& object = engine.CreateGameObject("a");
    auto& tracer = object.AddComponent<Tracer>(&trace);
    Ref<GameObject> handle(&object);
    Ref<Tracer> component(&tracer);
    trace.clear();
    // Only queues the object: both handles stay valid until the coming Step ends.
    engine.Destroy(&object);
    engine.Destroy(&object);  // twice is harmless
    EXPECT_TRUE(handle);
    EXPECT_EQ(trace, "");
    engine.Step(1.0 / 60);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    // The object still lives through its last frame, so Start, which had not run yet, comes before
    // the disable and destroy.
    EXPECT_EQ(trace, "start disable destroy ");
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST(Lifecycle, DestroyingAParentTakesItsChildren) {
    std::string trace;  // outlives the engine, whose shutdown still reports
    Engine engine;
    GameObject& parent = engine.CreateGameObject("parent");
    GameObject& child = engine.CreateGameObject("child", &parent.transform());
    child.AddComponent<Tracer>(&trace, "c.");
    Ref<GameObject> childRef(&child);
    // The child is queued on its own and then again through its parent; it must be removed once,
    // with no object left over.
    engine.Destroy(&child);
    engine.Destroy(&parent);
    engine.Step(0.01);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST(Lifecycle, SetActiveRunsEnableAndDisableOverTheSubtree) {
    std::string trace;  // outlives the engine, whose shutdown still reports
    Engine engine;
    GameObject& parent = engine.CreateGameObject("parent");
    GameObject& child = engine.CreateGameObject("child", &parent.transform());
    child.AddComponent<Tracer>(&trace);
    trace.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // This clears the child's own flag, so reactivating the parent does not enable it; only the
    // child's own SetActive(true) below does.
    child.SetActive(false);  // already inactive in the hierarchy: no second disable
    parent.SetActive(true);
    EXPECT_EQ(trace, "disable ");
    child.SetActive(true);
    EXPECT_EQ(trace, "disable enable ");
}

TEST(Lifecycle, InactiveObjectsAwakeOnlyWhenFirstActivated) {
    std::string trace;  // outlives the engine, whose shutdown still reports
    Engine engine;
    GameObject& object = engine.CreateGameObject("a");
    object.SetActive(false);
    // On an inactive object AddComponent makes no lifecycle calls; the first activation delivers
    // awake and enable together.
    object.AddComponent<Tracer>(&trace);
    EXPECT_EQ(trace, "");
    object.SetActive(true);
    EXPECT_EQ(trace, "awake enable ");
}

TEST(Lifecycle, TemplatesAwakeAfterTheirWholeBuild) {
    std::string trace;  // outlives the engine, whose shutdown still reports
    Engine engine;
    // NeedsSibling is added first on purpose: if Awake ran inside AddComponent, the Tracer would
    // not exist yet and found would stay false.
    engine.Resources().Register("Test/Pair", {"Pair", [&trace](GameObject& o) {
                                                  o.AddComponent<NeedsSibling>();
                                                  o.AddComponent<Tracer>(&trace);
                                              }});
    Ref<GameObject> made = engine.Instantiate("Test/Pair", Vector3{1, 2, 3}, Quaternion::identity());
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->GetComponent<NeedsSibling>()->found);
    EXPECT_EQ(made->name, "Pair");
    EXPECT_EQ(made->transform().position(), (Vector3{1, 2, 3}));
}

TEST(Lifecycle, UnknownTemplatePathLogsAndGivesNothing) {
    Engine engine;
    // A wrong path is no fatal error: the caller gets an empty Ref, and the log names the path.
    Ref<GameObject> made = engine.Instantiate("Mob/MobPref/Nobody", Vector3{}, Quaternion::identity());
    EXPECT_FALSE(made);
    EXPECT_TRUE(engine.Log().Contains("Mob/MobPref/Nobody"));
}

TEST(Lifecycle, ComponentsFoundByClassAndInterface) {
    struct Damageable {
        virtual ~Damageable() = default;
    };
    struct Wall : Behaviour, Damageable {};
    Engine engine;
    GameObject& parent = engine.CreateGameObject("parent");
    GameObject& child = engine.CreateGameObject("child", &parent.transform());
    Wall& wall = child.AddComponent<Wall>();
    EXPECT_EQ(child.GetComponent<Damageable>(), &wall);
    EXPECT_EQ(parent.GetComponentInChildren<Damageable>(), &wall);
    EXPECT_EQ(parent.GetComponent<Damageable>(), nullptr);
    EXPECT_EQ(wall.GetComponent<Transform>(), &child.transform());
    // Answers follow the components as they come and go.
    Wall& second = parent.AddComponent<Wall>();
    EXPECT_EQ(parent.GetComponent<Damageable>(), &second);
    Wall& third = parent.AddComponent<Wall>();
    EXPECT_EQ(parent.GetComponent<Wall>(), &second);
    EXPECT_EQ(parent.ComponentCount<Damageable>(), 2u);
    engine.Destroy(&second);
    EXPECT_EQ(parent.GetComponent<Damageable>(), &third) << "one queued for destruction is not found";
    EXPECT_EQ(parent.ComponentCount<Damageable>(), 1u);
    engine.Step(0.01);
    EXPECT_EQ(parent.GetComponent<Wall>(), &third);
    engine.Destroy(&third);
    engine.Step(0.01);
    EXPECT_EQ(parent.GetComponent<Damageable>(), nullptr);
    EXPECT_EQ(parent.ComponentCount<Wall>(), 0u);
}

TEST(Lifecycle, ApplicationPauseReachesLiveBehaviours) {
    std::string trace;  // outlives the engine, whose shutdown still reports
    Engine engine;
    engine.CreateGameObject("a").AddComponent<Tracer>(&trace);
    GameObject& off = engine.CreateGameObject("b");
    off.AddComponent<Tracer>(&trace, "off.");
    // The inactive tracer must stay silent; otherwise words starting with off. would show up
    // between pause and resume.
    off.SetActive(false);
    trace.clear();
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    EXPECT_EQ(trace, "pause resume ");
}

TEST(Lifecycle, BehavioursAddedDuringUpdateStartNextPass) {
    struct Spawner : Behaviour {
        std::string* trace = nullptr;
        bool done = false;
        // The done flag limits this to one spawn, so the second Step can add nothing but the start
        // of the late object.
        void Update() override {
            if (done) return;
            done = true;
            gameObject().GetEngine().CreateGameObject("late").AddComponent<Tracer>(trace);
        }
    };
    std::string trace;  // outlives the engine, whose shutdown still reports
    Engine engine;
    // The trace pointer is set after AddComponent has returned, which is early enough because only
    // Update reads it.
    engine.CreateGameObject("spawner").AddComponent<Spawner>().trace = &trace;
    engine.Step(0.01);
    EXPECT_EQ(trace, "awake enable ");
    engine.Step(0.01);
    EXPECT_EQ(trace, "awake enable start ");
}

// Passes skip only callbacks known to be empty: one overridden out of sight (not public) or through a base
// still runs, and a behaviour switched on during a pass starts before its first update in that pass.
TEST(Lifecycle, EveryWrittenCallbackRunsAndStartComesFirst) {
    // A private override is still reached through the virtual call, but code that looks for an
    // accessible Update in the class would miss it.
    class Hidden : public Behaviour {
    public:
        std::string* trace = nullptr;

    private:
        void Update() override { *trace += "hidden "; }
    };
    struct Base : Behaviour {
        std::string* trace = nullptr;
        void LateUpdate() override { *trace += "late "; }
    };
    // Declares no LateUpdate of its own; the one inherited from Base must count as written.
    struct Derived : Base {};
    struct Starter : Behaviour {
        Behaviour* other = nullptr;
        // Starter was added before Late, so Late is switched on before the same fixed pass gets to
        // it.
        void FixedUpdate() override { other->SetEnabled(true); }
    };
    struct Late : Behaviour {
        std::string* trace = nullptr;
        void Start() override { *trace += "start "; }
        void FixedUpdate() override { *trace += "fixed "; }
    };
    std::string trace;
    Engine engine;
    GameObject& object = engine.CreateGameObject("a");
    object.AddComponent<Hidden>().trace = &trace;
    object.AddComponent<Derived>().trace = &trace;
    auto& starter = object.AddComponent<Starter>();
    auto& late = object.AddComponent<Late>();
    late.trace = &trace;
    // Disabled before any Step, so its Start is still due when Starter enables it.
    late.SetEnabled(false);
    starter.other = &late;
    // 0.02 s makes exactly one fixed step: Late starts and runs its FixedUpdate, then come the
    // Update of Hidden and the LateUpdate inherited by Derived.
    engine.Step(0.02);
    EXPECT_EQ(trace, "start fixed hidden late ");
}

// A pass visits only the behaviours that write its callback: after others between them are destroyed they
// still run in attachment order, and one switched on mid-pass that writes no such callback still starts in
// its place in the list.
TEST(Lifecycle, PassesKeepTheirOrderAcrossDestroysAndLateStarts) {
    struct Fixed : Behaviour {
        std::string* trace = nullptr;
        std::string tag;
        void FixedUpdate() override { *trace += tag + " "; }
    };
    struct Quiet : Behaviour {
        std::string* trace = nullptr;
        void Start() override { *trace += "quiet-start "; }
    };
    struct Enabler : Behaviour {
        Behaviour* other = nullptr;
        void FixedUpdate() override {
            if (other != nullptr) other->SetEnabled(true);
        }
    };
    std::string trace;
    Engine engine;
    const auto fixed = [&trace](GameObject& object, const char* tag) {
        auto& added = object.AddComponent<Fixed>();
        added.trace = &trace;
        added.tag = tag;
    };
    GameObject& object = engine.CreateGameObject("a");
    fixed(object, "a");
    GameObject& doomed = engine.CreateGameObject("doomed");
    doomed.AddComponent<Quiet>().trace = &trace;
    fixed(doomed, "x");
    auto& enabler = object.AddComponent<Enabler>();
    auto& quiet = engine.CreateGameObject("quiet").AddComponent<Quiet>();
    quiet.trace = &trace;
    quiet.SetEnabled(false);
    fixed(engine.CreateGameObject("b"), "b");
    engine.Step(0.02);
    EXPECT_EQ(trace, "quiet-start a x b ");
    engine.Destroy(&doomed);
    engine.Step(0.02);
    trace.clear();
    enabler.other = &quiet;
    engine.Step(0.02);
    EXPECT_EQ(trace, "a quiet-start b ");
}
