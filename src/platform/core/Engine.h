#pragma once
// One simulated device: its objects, scenes, clocks, routines, random source, log and services.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/app/Application.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTable.h"
#include "platform/core/Ref.h"
#include "platform/core/ResourceLibrary.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/LogSink.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/purchase/PurchaseService.h"
#include "platform/random/Random.h"
#include "platform/room/RoomClient.h"
#include "platform/time/DateTime.h"
#include "platform/tween/TweenManager.h"

namespace varnhold::platform {

class Behaviour;

// Points in the frame where services (input, navigation, drawing, room) plug in.
enum class FramePhase { BeforeFrame, AfterFixedStep, Input, AfterUpdate, Draw, Count };

struct EngineOptions {
    uint64_t seed = 0;                               // the gameplay random source
    std::optional<std::filesystem::path> prefsFile;  // a memory store when empty
    std::optional<DateTime> clockStart;              // the machine's local time when empty
    std::string version = VARNHOLD_VERSION;          // the application's version text
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine stepping on this thread (or the one made current by a scope); null when none.
    static Engine* Current();

    // Makes an engine current on this thread for the scope's lifetime (tests, set-up code).
    class Scope {
    public:
        explicit Scope(Engine& engine);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Engine* previous;
    };

    // --- objects
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    Ref<GameObject> Instantiate(const Template& entry, Transform* parent = nullptr);
    Ref<GameObject> Instantiate(const Template& entry, Vector3 position, Quaternion rotation,
                                Transform* parent = nullptr);
    // Null, with one error line, for an unknown path.
    Ref<GameObject> Instantiate(std::string_view path, Vector3 position, Quaternion rotation,
                                Transform* parent = nullptr);
    // Deferred to the end of the frame; queuing twice is harmless.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject& object);
    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& object : objects)  // null: destroyed in the batch under way
            if (object && !object->IsDestroyQueued() && object->activeInHierarchy())
                if (T* found = object->GetComponent<T>()) return found;
        return nullptr;
    }
    size_t ObjectCount() const { return objects.size(); }
    // Every object in creation order, those queued for destruction too: what a front end walks to draw.
    // Between frames it holds no null entry.
    const std::vector<std::unique_ptr<GameObject>>& AllObjects() const { return objects; }

    // Groups object creation so that every component awakes after the whole group exists.
    void BeginConstruction() { ++constructionDepth; }
    void EndConstruction();
    bool Constructing() const { return constructionDepth > 0; }

    // --- frame
    // One frame of `realSeconds` (scaled by the time scale for game time).
    void Step(double realSeconds);
    // Steps whole frames of `frameSeconds` until `seconds` of real time have passed.
    void Advance(double seconds, double frameSeconds = 1.0 / 60.0);
    void AddFrameHook(FramePhase phase, std::function<void()> hook);
    // Delivers the application's pause or resume to every live behaviour.
    void SendApplicationPause(bool paused);

    // --- services
    Time& time() { return clock; }
    const Time& time() const { return clock; }
    RoutineScheduler& Routines() { return routines; }
    LogSink& Log() { return log; }
    ResourceLibrary& Resources() { return resources; }
    SceneManager& Scenes() { return scenes; }
    const ObjectTable& Objects() const { return table; }
    // Gameplay draws; replays depend on it alone.
    Random& random() { return gameplayRandom; }
    // Visual jitter, so that looks never change an outcome.
    Random& cosmeticRandom() { return looksRandom; }
    PlayerPrefs& Prefs() { return prefs; }
    Application& application() { return app; }
    AudioRecorder& AudioLog() { return audioLog; }
    AudioMixer& Mixer() { return mixer; }
    // The sound card that sources made from now on play through (null: none, only recorded); it must
    // outlive them.
    AudioOutput* audioOutput() const { return output; }
    void SetAudioOutput(AudioOutput* value) {
        output = value;
        mixer.SetOutput(value);
    }
    PurchaseService& Purchases() { return purchases; }
    // Updated every frame after the routines, by scaled time (or real time where a tween asks).
    TweenManager& Tweens() { return tweens; }
    // Pointer and keys, injected by the window or by tests, dispatched in the input phase.
    Input& input() { return inputSystem; }
    const Input& input() const { return inputSystem; }
    // Offline until something connects a real client; ticked first in every frame.
    RoomClient& Room() { return *room; }
    void SetRoomClient(std::unique_ptr<RoomClient> client);
    // The object behind a room view's handle; null once it is gone.
    static uint64_t PackHandle(ObjectId id) { return (uint64_t{id.generation} << 32) | id.index; }
    GameObject* ObjectFromHandle(uint64_t handle) const;
    void SetPurchaseCatalog(ProductCatalog catalog);

    // Local wall time: the clock's start plus the real time stepped since.
    DateTime Now() const;
    void SetNow(DateTime now);

    // Per-device stand-ins for process-wide objects (a game singleton's Instance).
    template <class T>
    T* GetInstance() const {
        auto it = instances.find(typeid(T));
        return it == instances.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    void SetInstance(T* instance) {
        if (instance)
            instances[typeid(T)] = instance;
        else
            instances.erase(typeid(T));
    }

private:
    friend class GameObject;
    friend class Behaviour;

    void Register(Component& component);
    void Assign(Object& object);
    void RunHooks(FramePhase phase);
    void RunPendingStarts();
    void RunFixedSteps();
    // Runs `call` for every live behaviour that writes the callback `written` (all live ones for 0),
    // starting first those not started yet when `starting`.
    template <class Call>
    void ForEachLive(uint8_t written, bool starting, Call call);
    // The slots of the behaviours that write `written` (one callback), ascending; null for 0.
    const std::vector<uint32_t>* WritersOf(uint8_t written) const;
    void SyncFlags(const Behaviour& behaviour);
    void SetFlags(size_t slot, uint8_t flags);
    static bool AwaitsStart(uint8_t flags);
    void CompactBehaviours();
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    void CompactObjects();
    void DestroyComponentNow(Component& component);
    void ForgetBehaviour(Behaviour* behaviour);
    void LoadPendingScene();
    std::vector<RoomView*> InstantiateNetworked(const InstantiateRequest& request);

    LogSink log;
    ObjectTable table;
    Time clock;
    DateTime clockStart;
    Random gameplayRandom;
    Random looksRandom;
    PlayerPrefs prefs;
    Application app;
    AudioRecorder audioLog;
    AudioMixer mixer{{"Music", "Sound"}};
    AudioOutput* output = nullptr;
    PurchaseService purchases{ProductCatalog{}, &log, &prefs};
    TweenManager tweens;
    std::unique_ptr<RoomClient> room;
    RoutineScheduler routines{clock};
    ResourceLibrary resources{log};
    SceneManager scenes;

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Behaviour*> behaviours;   // in attachment order; null entries are compacted away
    std::vector<uint8_t> behaviourFlags;  // each behaviour's Behaviour::Flags(), 0 for a null entry
    // Per callback, the slots of the behaviours that write it: most behaviours write none and a pass
    // visits only these while nothing waits to start.
    std::vector<uint32_t> updateWriters, fixedUpdateWriters, lateUpdateWriters;
    int unstarted = 0;  // live behaviours whose Start has not run yet
    // No behaviour before this slot waits to start.
    static constexpr size_t kNoneUnstarted = static_cast<size_t>(-1);
    size_t firstUnstarted = kNoneUnstarted;
    std::vector<Behaviour*> pendingLifecycle;
    std::vector<ObjectId> destroyQueue;
    bool objectsDirty = false;  // destroyed objects left null entries in `objects`
    std::vector<std::function<void()>> hooks[static_cast<int>(FramePhase::Count)];
    std::unordered_map<std::type_index, void*> instances;
    int constructionDepth = 0;
    int updateDepth = 0;
    bool behavioursDirty = false;
    // The lowest slot forgotten since the list last closed up.
    static constexpr size_t kNoGap = static_cast<size_t>(-1);
    size_t firstGap = kNoGap;
    Input inputSystem{*this};  // last: it registers itself in `instances`
};

}  // namespace varnhold::platform
