/*
 * Runs the frame: it advances the clocks, then takes room, purchases, starts, fixed steps,
 * updates, routines, tweens, late updates and hooks through a fixed order, and ends with queued
 * destruction and scene loading. Behaviours sit in a slot list with a parallel array of flags, and
 * one ascending list of slots per callback lets the passes skip empty ones. Removal clears an
 * entry first and closes the list once no pass is running. Objects built inside a construction
 * bracket get their lifecycle calls when the outermost bracket ends.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/room/NetworkView.h"
#include "platform/room/OfflineRoomClient.h"

namespace varnhold::platform {

namespace {
thread_local Engine* currentEngine = nullptr;  // the engine this thread is stepping
}

Engine* Engine::Current() { return currentEngine; }

// Remembering the previous engine lets scopes nest, for example when a pause is sent during a
// step: the outer engine is current again afterwards.
Engine::Scope::Scope(Engine& engine) : previous(currentEngine) { currentEngine = &engine; }
Engine::Scope::~Scope() { currentEngine = previous; }

namespace {
PlayerPrefs MakePrefs(const EngineOptions& options, LogSink& log) {
    if (options.prefsFile) return PlayerPrefs(*options.prefsFile, &log);
    return PlayerPrefs();
}
}  // namespace

Engine::Engine(EngineOptions options)
    : clockStart(options.clockStart.value_or(DateTime::FromSystemLocalNow())),
      gameplayRandom(options.seed),
      looksRandom(options.seed ^ 0x9E3779B97F4A7C15ull),
      prefs(MakePrefs(options, log)),
      app(options.version, &log) {
    app.AddPauseListener([this](bool paused) { SendApplicationPause(paused); });
    tweens.SetLog(&log);
    // Step ticks the room client every frame, so one has to be in place before the first step.
    SetRoomClient(std::make_unique<OfflineRoomClient>(&log));
    inputSystem.Attach();
}

// Hooks belong to the client, so each replacement gets its own set. They capture `this`, which
// ties them to the engine's address.
void Engine::SetRoomClient(std::unique_ptr<RoomClient> client) {
    room = std::move(client);
    RoomHooks hooks;
    hooks.instantiate = [this](const InstantiateRequest& request) { return InstantiateNetworked(request); };
    hooks.destroy = [this](RoomView& view) { Destroy(ObjectFromHandle(view.ObjectHandle())); };
    hooks.loadScene = [this](const std::string& name) { scenes.LoadScene(name); };
    room->SetHooks(std::move(hooks));
}

GameObject* Engine::ObjectFromHandle(uint64_t handle) const {
    // The low 32 bits fill the first field and the high 32 bits the second: 0x0000000300000007
    // gives {7, 3}. An id that finds nothing or finds a component ends as null, which Destroy
    // accepts.
    ObjectId id{static_cast<uint32_t>(handle & 0xFFFFFFFFu), static_cast<uint32_t>(handle >> 32)};
    return dynamic_cast<GameObject*>(table.Find(id));
}

std::vector<RoomView*> Engine::InstantiateNetworked(const InstantiateRequest& request) {
    Ref<GameObject> made = Instantiate(request.path, request.position, request.rotation);
    std::vector<RoomView*> views;
    if (!made) return views;
    std::vector<NetworkView*> found;
    made->GetComponentsInChildren(found, true);
    for (NetworkView* view : found) {
        // The handle stored here is what the destroy hook later turns back into the object.
        view->View().SetObjectHandle(PackHandle(view->gameObject().Id()));
        views.push_back(&view->View());
    }
    return views;
}

void Engine::SetPurchaseCatalog(ProductCatalog catalog) {
    purchases = PurchaseService(std::move(catalog), &log, &prefs);
}

DateTime Engine::Now() const { return clockStart.AddSeconds(clock.RealSeconds()); }

// Now adds the elapsed real time, so it is subtracted here. After 40 real seconds, setting
// 12:00:00 stores 11:59:20, and Now answers 12:00:00.
void Engine::SetNow(DateTime now) { clockStart = now.AddSeconds(-clock.RealSeconds()); }

Engine::~Engine() {
    // OnDisable and OnDestroy run during the teardown and need this engine to be the current one.
    Scope scope(*this);
    routines.StopAll();
    // Roots are gathered first because DestroyNow resets entries of `objects`; each root takes its
    // whole subtree with it.
    std::vector<GameObject*> roots;
    for (const auto& object : objects)
        if (!object->transform().parent()) roots.push_back(object.get());
    for (GameObject* root : roots) DestroyNow(*root);
    CompactObjects();
}

void Engine::Assign(Object& object) {
    object.engine = this;
    object.id = table.Allocate(&object);
}

void Engine::Register(Component& component) {
    Assign(component);
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour) return;
    // Slots are handed out in rising order, which keeps the writer lists sorted; the passes and
    // the binary search in CompactBehaviours rely on that.
    behaviour->slot = behaviours.size();
    const auto slot = static_cast<uint32_t>(behaviour->slot);
    if (behaviour->callbacks & Behaviour::kUpdate) updateWriters.push_back(slot);
    if (behaviour->callbacks & Behaviour::kFixedUpdate) fixedUpdateWriters.push_back(slot);
    if (behaviour->callbacks & Behaviour::kLateUpdate) lateUpdateWriters.push_back(slot);
    behaviours.push_back(behaviour);
    // The entry starts at 0 because SetFlags compares old with new flags to keep the count of
    // waiting behaviours right.
    behaviourFlags.push_back(0);
    SyncFlags(*behaviour);
    if (Constructing())
        pendingLifecycle.push_back(behaviour);
    else
        behaviour->RefreshLifecycle();
}

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>();
    GameObject& created = *object;
    Assign(created);
    created.name = std::move(name);
    // A child takes its parent's scene, even when another scene is active.
    created.scene = parent ? parent->gameObject().scene : scenes.GetActiveScene().index;
    // Lets DestroyNow reset the entry without searching; CompactObjects renumbers it whenever the
    // list closes up.
    created.listIndex = objects.size();
    objects.push_back(std::move(object));
    created.transformComponent = &created.AddComponent<Transform>();
    if (parent) created.transformComponent->SetParent(parent, false);
    return created;
}

void Engine::EndConstruction() {
    // With nested brackets only the last one to close goes on: a depth of 2 drops to 1 and
    // returns.
    if (constructionDepth == 0 || --constructionDepth > 0) return;
    std::vector<Behaviour*> pending;
    // The list is swapped out because an Awake that instantiates opens its own bracket, which
    // would otherwise add to the vector being walked.
    pending.swap(pendingLifecycle);
    for (Behaviour* behaviour : pending)
        if (table.Alive(behaviour->Id())) behaviour->RefreshLifecycle();
}

Ref<GameObject> Engine::Instantiate(const Template& entry, Transform* parent) {
    BeginConstruction();
    GameObject& object = CreateGameObject(entry.name, parent);
    if (entry.build) entry.build(object);
    EndConstruction();
    return Ref<GameObject>(&object);
}

Ref<GameObject> Engine::Instantiate(const Template& entry, Vector3 position, Quaternion rotation,
                                    Transform* parent) {
    BeginConstruction();
    GameObject& object = CreateGameObject(entry.name, parent);
    if (entry.build) entry.build(object);
    // Placed before the bracket closes, so Awake and OnEnable already see the final position.
    object.transform().SetPositionAndRotation(position, rotation);
    EndConstruction();
    return Ref<GameObject>(&object);
}

Ref<GameObject> Engine::Instantiate(std::string_view path, Vector3 position, Quaternion rotation,
                                    Transform* parent) {
    const Template* entry = resources.Load(path);
    if (!entry) return {};
    return Instantiate(*entry, position, rotation, parent);
}

// The flag makes a second request do nothing and hides the object from Find at once, though it
// lives on until the flush. An id is queued rather than a pointer, so the flush can tell when the
// object has already gone.
void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyQueued) return;
    object->destroyQueued = true;
    destroyQueue.push_back(object->Id());
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyQueued) return;
    if (dynamic_cast<Transform*>(component)) {
        log.Error("a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    component->destroyQueued = true;
    component->gameObject().ForgetLookups();
    destroyQueue.push_back(component->Id());
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root because LoadPendingScene looks only at roots; keeping one child
    // therefore keeps its whole tree.
    object.transform().root()->gameObject().keptAcrossLoads = true;
}

GameObject* Engine::Find(std::string_view name) const {
    // Entries can be null while a batch is being destroyed, hence the first test. Among equal
    // names the earliest created object wins.
    for (const auto& object : objects)
        if (object && object->name == name && object->activeInHierarchy() && !object->destroyQueued)
            return object.get();
    return nullptr;
}

void Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    hooks[static_cast<int>(phase)].push_back(std::move(hook));
}

void Engine::RunHooks(FramePhase phase) {
    auto& list = hooks[static_cast<int>(phase)];
    for (size_t i = 0; i < list.size(); ++i) list[i]();
}

// The pass jumps from writer to writer of the callback; from the first behaviour that waits to start on,
// it walks every entry so that each starts in its place.
template <class Call>
void Engine::ForEachLive(uint8_t written, bool starting, Call call) {
    // While the depth is above zero no compaction happens, so slots stay put for this pass and for
    // passes nested in it.
    ++updateDepth;
    const size_t count = behaviours.size();  // behaviours added during the pass wait for the next one
    // All the wanted bits must be set. A mask of 0 asks for live behaviours only, started or not.
    const uint8_t wanted = Behaviour::kLive | written;
    // The late pass also asks for started behaviours; its writers are still those of the callback.
    const std::vector<uint32_t>* writers = WritersOf(static_cast<uint8_t>(written & ~Behaviour::kStarted));
    size_t nextWriter = 0;
    for (size_t i = 0; i < count; ++i) {
        // Worked out anew for each entry, since a callback may enable a behaviour that then waits
        // to start.
        const bool starts = starting && unstarted > 0;
        // With writers 2, 5 and 9 and the first waiting slot at 7, the pass visits 2, 5 and 7. If
        // that start leaves none waiting it jumps on to 9, otherwise it walks 8 as well.
        if (writers != nullptr && !(starts && i >= firstUnstarted)) {
            while (nextWriter < writers->size() && (*writers)[nextWriter] < i) ++nextWriter;
            size_t next = nextWriter < writers->size() ? (*writers)[nextWriter] : count;
            if (starts) next = std::min(next, firstUnstarted);
            // Writers registered during the pass have slots from `count` up, so they end it here.
            if (next >= count) break;
            i = next;
        }
        // The flags are read again after the start, so a behaviour started here can get its
        // callback in the same pass, unless Start disabled it. A forgotten behaviour has flags of
        // 0, so neither line touches its null entry.
        if (starting && unstarted > 0 && AwaitsStart(behaviourFlags[i])) behaviours[i]->RunStartOnce();
        if ((behaviourFlags[i] & wanted) == wanted) call(*behaviours[i]);
    }
    if (--updateDepth == 0) CompactBehaviours();
}

const std::vector<uint32_t>* Engine::WritersOf(uint8_t written) const {
    switch (written) {
        case Behaviour::kUpdate:
            return &updateWriters;
        case Behaviour::kFixedUpdate:
            return &fixedUpdateWriters;
        case Behaviour::kLateUpdate:
            return &lateUpdateWriters;
        // Null makes the pass visit every slot, as the pause pass does.
        default:
            return nullptr;
    }
}

bool Engine::AwaitsStart(uint8_t flags) {
    return (flags & (Behaviour::kLive | Behaviour::kStarted)) == Behaviour::kLive;
}

void Engine::SetFlags(size_t slot, uint8_t flags) {
    // Adds the change in waiting state: 1 when a behaviour begins to wait, -1 when it starts or
    // stops being live, 0 otherwise.
    unstarted += static_cast<int>(AwaitsStart(flags)) - static_cast<int>(AwaitsStart(behaviourFlags[slot]));
    behaviourFlags[slot] = flags;
    // This is a lower bound, not always the exact slot. With 3 and 8 waiting, it stays at 3 after
    // 3 has started; passes may look at extra entries but miss none.
    if (AwaitsStart(flags)) firstUnstarted = std::min(firstUnstarted, slot);
    if (unstarted == 0) firstUnstarted = kNoneUnstarted;
}

void Engine::SyncFlags(const Behaviour& behaviour) {
    // A behaviour without a slot has no flags entry to update.
    if (behaviour.slot != Behaviour::kNoSlot) SetFlags(behaviour.slot, behaviour.Flags());
}

// Forgetting only clears an entry; the list closes up here, outside any pass.
// Entries before the first gap keep their slots: only the rest of the list moves up.
void Engine::CompactBehaviours() {
    if (!behavioursDirty || updateDepth > 0) return;
    const size_t from = std::min(firstGap, behaviours.size());
    // A waiting slot below the first gap does not move and stays valid; otherwise the loop finds
    // it again under the new numbering.
    if (firstUnstarted >= from) firstUnstarted = kNoneUnstarted;
    // For the entries A, null, C, null, E the first gap is 1, so C gets slot 1, E gets slot 2 and
    // three entries are kept.
    size_t kept = from;
    for (size_t i = from; i < behaviours.size(); ++i) {
        if (behaviours[i] == nullptr) continue;
        if (AwaitsStart(behaviourFlags[i])) firstUnstarted = std::min(firstUnstarted, kept);
        behaviours[i]->slot = kept++;
    }
    // Must run after the new slots are assigned and before the entries move, because the writer
    // lists still hold old slots that index the old layout. Writers whose entry is null drop out.
    for (std::vector<uint32_t>* writers : {&updateWriters, &fixedUpdateWriters, &lateUpdateWriters}) {
        // Slots ascend along each list.
        auto left = std::lower_bound(writers->begin(), writers->end(), from);
        for (auto it = left; it != writers->end(); ++it)
            if (const Behaviour* behaviour = behaviours[*it]) *left++ = static_cast<uint32_t>(behaviour->slot);
        writers->erase(left, writers->end());
    }
    // A new slot is never above the old one, so going upwards overwrites only entries that have
    // already been read.
    for (size_t i = from; i < behaviours.size(); ++i) {
        Behaviour* behaviour = behaviours[i];
        if (behaviour == nullptr) continue;
        behaviours[behaviour->slot] = behaviour;
        behaviourFlags[behaviour->slot] = behaviourFlags[i];
    }
    behaviours.resize(kept);
    behaviourFlags.resize(kept);
    behavioursDirty = false;
    firstGap = kNoGap;
}

void Engine::ForgetBehaviour(Behaviour* behaviour) {
    if (behaviour->slot == Behaviour::kNoSlot) return;
    behaviours[behaviour->slot] = nullptr;
    firstGap = std::min(firstGap, behaviour->slot);
    // Clearing the flags while the slot is still known also takes a waiting behaviour out of the
    // count. Its number stays in the writer lists until compaction, where flags of 0 keep the
    // passes from calling it.
    SetFlags(behaviour->slot, 0);
    behaviour->slot = Behaviour::kNoSlot;
    behavioursDirty = true;
}

// Only from the first behaviour that waits: most of the list started long ago.
void Engine::RunPendingStarts() {
    if (unstarted == 0) return;
    ++updateDepth;
    // Behaviours added by a Start lie beyond this count and wait for the next pass that starts
    // behaviours.
    const size_t count = behaviours.size();
    for (size_t i = firstUnstarted; i < count && unstarted > 0; ++i)
        if (AwaitsStart(behaviourFlags[i])) behaviours[i]->RunStartOnce();
    if (--updateDepth == 0) CompactBehaviours();
}

void Engine::RunFixedSteps() {
    // Time is the step count times the step length, so rounding errors do not pile up, and the
    // small tolerance keeps a step that is due from slipping a frame. With a step of 0.02, one
    // step done and game time at 0.07, steps two and three run at 0.04 and 0.06.
    while (static_cast<double>(clock.fixedSteps + 1) * clock.fixedDelta <= clock.gameTime + 1e-9) {
        ++clock.fixedSteps;
        clock.fixedTimeNow = static_cast<double>(clock.fixedSteps) * clock.fixedDelta;
        clock.inFixedStep = true;
        ForEachLive(Behaviour::kFixedUpdate, true, [](Behaviour& b) { b.FixedUpdate(); });
        routines.ResumeFixedWaits();
        RunHooks(FramePhase::AfterFixedStep);
        clock.inFixedStep = false;
    }
}

void Engine::Step(double realSeconds) {
    Scope scope(*this);
    if (realSeconds < 0) realSeconds = 0;
    ++clock.frames;
    clock.unscaledDelta = realSeconds;
    // The scale touches game time only: 0.1 real seconds at a scale of 0.5 give a delta of 0.05,
    // while real time moves by 0.1.
    clock.delta = realSeconds * clock.scale;
    clock.realTime += realSeconds;
    clock.gameTime += clock.delta;

    // Room and purchases come before the start pass, so behaviours they bring to life can start in
    // this frame.
    room->Tick(static_cast<float>(realSeconds));
    purchases.DeliverPending();
    RunHooks(FramePhase::BeforeFrame);
    // Runs even when no fixed step is due, so waiting behaviours start before the input hooks.
    RunPendingStarts();
    RunFixedSteps();
    RunHooks(FramePhase::Input);
    ForEachLive(Behaviour::kUpdate, true, [](Behaviour& b) { b.Update(); });
    // Between the two update passes, so LateUpdate sees what the routines and tweens changed.
    routines.ResumeFrameWaits();
    tweens.Update(static_cast<float>(clock.delta), static_cast<float>(clock.unscaledDelta));
    RunHooks(FramePhase::AfterUpdate);
    ForEachLive(Behaviour::kStarted | Behaviour::kLateUpdate, false, [](Behaviour& b) { b.LateUpdate(); });
    RunHooks(FramePhase::Draw);
    routines.ResumeEndOfFrameWaits();
    // Destruction waits until every pass is over, so an object queued during Update still gets
    // this frame's LateUpdate. The scene change follows, when the queue is empty.
    FlushDestroyed();
    LoadPendingScene();
}

void Engine::Advance(double seconds, double frameSeconds) {
    // A frame length of zero or less would never reach the end time.
    if (frameSeconds <= 0) return;
    // The last frame is cut short: 0.25 seconds in frames of 0.1 run as 0.1, 0.1 and 0.05. The
    // tolerance avoids one more tiny frame caused by rounding.
    const double end = clock.realTime + seconds;
    while (clock.realTime + 1e-9 < end) Step(std::min(frameSeconds, end - clock.realTime));
}

void Engine::SendApplicationPause(bool paused) {
    // A pause may arrive outside a step, when this engine is not yet the current one.
    Scope scope(*this);
    ForEachLive(0, false, [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::FlushDestroyed() {
    // Entries queued while flushing (by OnDestroy) are flushed too.
    for (size_t i = 0; i < destroyQueue.size(); ++i) {
        Object* object = table.Find(destroyQueue[i]);
        if (!object) continue;  // went with a parent destroyed earlier in this flush
        // Only game objects and components are ever queued, so whatever is not the former can be
        // cast to the latter.
        if (auto* gameObject = dynamic_cast<GameObject*>(object))
            DestroyNow(*gameObject);
        else
            DestroyComponentNow(*static_cast<Component*>(object));
    }
    destroyQueue.clear();
    CompactObjects();
    CompactBehaviours();
}

}  // namespace varnhold::platform

namespace varnhold::platform {

namespace {
// Parents are listed before their children, which DestroyNow relies on when it walks the list
// backwards.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().Children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

void Engine::DestroyNow(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // Collected over the whole subtree before any callback, so that every OnDisable here comes
    // before the first OnDestroy, while all the objects still exist.
    std::vector<Behaviour*> dying;
    for (GameObject* object : subtree) {
        // Stops the callbacks below from queueing these objects again.
        object->destroyQueued = true;
        for (const auto& component : object->components)
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) dying.push_back(behaviour);
    }
    for (Behaviour* behaviour : dying) {
        behaviour->StopAllCoroutines();
        if (behaviour->live) {
            behaviour->SetLive(false);
            behaviour->OnDisable();
        }
    }
    for (Behaviour* behaviour : dying) {
        // A behaviour that never awoke gets no OnDestroy.
        if (behaviour->awoken) behaviour->OnDestroy();
        behaviour->StopAllCoroutines();  // in case OnDestroy started one
        ForgetBehaviour(behaviour);
    }
    // Children go before their parents so that no transform outlives its parent.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* object = *it;
        // Ids are released before the deletion, so lookups already fail while the destructors run.
        for (const auto& component : object->components) table.Release(component->Id());
        table.Release(object->Id());
        // Deleted at once, as the components' destructors expect; the list closes up after the batch.
        objects[object->listIndex].reset();
        objectsDirty = true;
    }
}

// One pass over the object list for a whole batch of destroyed objects, instead of one for each.
void Engine::CompactObjects() {
    if (!objectsDirty) return;
    objectsDirty = false;
    // Nulls go first, as the renumbering reads every entry; the order of the remaining objects is
    // kept.
    std::erase(objects, nullptr);
    for (size_t i = 0; i < objects.size(); ++i) objects[i]->listIndex = i;
}

void Engine::DestroyComponentNow(Component& component) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviour->StopAllCoroutines();
        if (behaviour->live) {
            behaviour->SetLive(false);
            behaviour->OnDisable();
        }
        if (behaviour->awoken) behaviour->OnDestroy();
        behaviour->StopAllCoroutines();
        ForgetBehaviour(behaviour);
    }
    table.Release(component.Id());
    component.gameObject().ForgetLookups();
    auto& owned = component.gameObject().components;
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == &component; });
    // Erasing comes last because `component` and its owner are used up to this point.
    if (it != owned.end()) owned.erase(it);
}

void Engine::LoadPendingScene() {
    const SceneManager::Entry* entry = scenes.TakePending();
    if (!entry) return;
    // Gathered first, because destroying an object resets its entry in the list. Only roots are
    // needed.
    std::vector<GameObject*> leaving;
    for (const auto& object : objects)
        if (!object->transform().parent() && !object->keptAcrossLoads) leaving.push_back(object.get());
    for (GameObject* object : leaving) DestroyNow(*object);
    CompactObjects();
    CompactBehaviours();
    // Set before the build, since new root objects take their scene index from the active scene.
    scenes.active = entry->info;
    BeginConstruction();
    if (entry->build) entry->build(*this);
    EndConstruction();
    // Raised after the bracket has closed, so listeners meet objects whose lifecycle calls have
    // already run.
    scenes.sceneLoaded.Raise(scenes.active);
}

}  // namespace varnhold::platform
