#pragma once
// Plays the local player's side of a battle only through the inputs a player has (pointer on places,
// tower-window icons, unit buttons, dragging a tower onto an equal one), with a simple seeded policy.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/random/Random.h"

namespace varnhold {

namespace platform {
class Component;
class Engine;
}  // namespace platform
class GameBootstrap;
class GameTutorialEngine;
class MobIconInGame;
class NewTower;
class PoolingTowers;
class PopupWindow;
class TowerIconInGame;

class Autoplayer {
public:
    // Its own random source, so the policy never shifts the gameplay draws of the bot. Without
    // `buildsTowers` it only sends units: the measure of what towers are worth.
    Autoplayer(platform::Engine& engine, uint64_t seed, bool buildsTowers = true);

    // Looks at the battle and queues at most one gesture's next pointer events; call before each frame.
    void BeforeFrame();

private:
    // A gesture spans frames: the window slides in before its icon can be pressed, a drag moves the
    // pointer over several frames.
    enum class Gesture { None, Build, Drag };
    static constexpr int kDragMoves = 8;
    // Seconds of battle time between two decisions, and how long a window may take to slide in.
    static constexpr float kShortestPause = 1.0f;
    static constexpr float kLongestPause = 2.0f;
    static constexpr double kWindowPatience = 1.5;

    struct MergePair {
        NewTower* dragged = nullptr;
        int32_t target = -1;
    };

    bool FindBattle();
    bool InFight() const;
    void Decide(double now);
    void Reset();

    // The gestures: each starts with the first pointer event and goes on in later frames.
    bool StartBuild(double now);
    void ContinueBuild(double now);
    bool StartMerge();
    bool StartDrag(const MergePair& pair);
    // In a tutorial battle: does what the current step asks, and nothing else.
    bool FollowsTutorial() const;
    void FollowTutorial();
    bool StartBuildOn(int32_t place, TowerIconInGame* icon, double now);
    bool TapReadyTowerIcon(TowerIconInGame* icon);
    void ContinueDrag();
    bool TapUnitButton();
    bool TapReadyUnitButton(MobIconInGame* button);

    // What the player can see of the battle.
    std::vector<int32_t> FreePlaces() const;
    std::vector<MergePair> MergePairs() const;
    std::vector<TowerIconInGame*> ReadyTowerIcons() const;
    std::vector<MobIconInGame*> ReadyUnitButtons() const;
    TowerIconInGame* ChooseTowerIcon(const std::vector<TowerIconInGame*>& ready);
    const platform::Transform* OwnPlace(int32_t index) const;
    bool PlaceIsFree(int32_t index) const;
    int32_t Mana() const;
    PopupWindow* Window() const;
    PoolingTowers* Pooling() const;

    // Screen points as the player sees them; empty when off screen or behind the camera.
    std::optional<platform::Vector2> ScreenOfWorld(platform::Vector3 world) const;
    std::optional<platform::Vector2> ScreenOfWidget(const platform::Component& widget) const;
    bool OnScreen(platform::Vector2 point) const;
    void Tap(platform::Vector2 screen);
    template <class T>
    T* Pick(const std::vector<T*>& from);

    platform::Engine& engine;
    platform::Random random;
    bool buildsTowers;
    platform::Ref<GameBootstrap> bootstrap;
    platform::Ref<GameTutorialEngine> tutorial;
    double nextDecision = -1.0;

    Gesture gesture = Gesture::None;
    double gestureDeadline = 0.0;
    // Build: the place tapped and the icon to press once the window is in.
    int32_t buildPlace = -1;
    platform::Ref<TowerIconInGame> buildIcon;
    // Drag: the tower pressed, where the pointer goes and how far it has got.
    platform::Ref<platform::GameObject> dragged;
    platform::Vector2 dragFrom;
    platform::Vector2 dragTo;
    int dragStep = 0;
    bool pointerHeld = false;
    platform::Vector2 pointer;
};

}  // namespace varnhold
