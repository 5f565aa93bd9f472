/*
 * Turns the state of the battle into pointer presses, moves and releases, one call per frame.
 * BeforeFrame makes sure that a fight is on, then either carries on the open gesture or, once the
 * pause is over, takes one new decision: the tutorial's current step or a random policy. Building
 * and dragging stay open over several calls through the gesture fields, while a unit button is
 * tapped within a single call. A gesture ends through Reset, which also lifts a held pointer. The
 * battle queries read through bootstrap, so they may run only after FindBattle has returned true.
 */
#include "frontend/Autoplayer.h"

#include <cmath>

#include "account/owned/PlayerTowerData.h"
#include "battle/BattleController.h"
#include "battle/IPoolingTowers.h"
#include "battle/IPopupWindow.h"
#include "battle/ManaController.h"
#include "battle/entities/MobIconInGame.h"
#include "battle/entities/NewTower.h"
#include "battle/entities/PoolingTowers.h"
#include "battle/entities/PopupWindow.h"
#include "battle/entities/TowerButton.h"
#include "battle/entities/TowerFactory.h"
#include "battle/entities/TowerIconInGame.h"
#include "battle/entities/UnitButtons.h"
#include "battle/setup/GameBootstrap.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/GameTutorialEngine.h"
#include "tutorial/steps/BuildOneMoreTowerStep.h"
#include "tutorial/steps/ChooseWhichTowerToBuildStep.h"
#include "tutorial/steps/ClickOnTheFieldStep.h"
#include "tutorial/steps/ClickOnTheWarriorStep.h"
#include "tutorial/steps/MergeTwoIdenticalTowersStep.h"
#include "tutorial/steps/ThisIsYourCastleStep.h"

namespace varnhold {

Autoplayer::Autoplayer(platform::Engine& owner, uint64_t seed, bool towers)
    : engine(owner), random(seed), buildsTowers(towers) {}

void Autoplayer::BeforeFrame() {
    // The order matters: InFight dereferences bootstrap, which FindBattle has to fill first.
    if (!FindBattle() || !InFight()) return Reset();
    const double now = engine.time().GameSeconds();
    // The first look at a fight waits a moment, as a player takes in the field.
    if (nextDecision < 0.0) nextDecision = now + random.Range(kShortestPause, kLongestPause);
    // An open gesture goes on every frame whatever nextDecision says. It returns from here, so the
    // frame that finishes a gesture never starts another one.
    switch (gesture) {
        case Gesture::Build:
            return ContinueBuild(now);
        case Gesture::Drag:
            return ContinueDrag();
        case Gesture::None:
            break;
    }
    if (now < nextDecision) return;
    if (FollowsTutorial())
        FollowTutorial();
    else
        Decide(now);
    // Set even when nothing could be done, so a failed attempt is tried again after a pause of 1
    // to 2 seconds and not on the next frame.
    nextDecision = now + random.Range(kShortestPause, kLongestPause);
}

bool Autoplayer::FindBattle() {
    // The engine is searched only while the reference is empty; after that the found battle is
    // kept until its object goes away. A battle already queued for destruction is not taken up.
    if (!bootstrap) {
        GameBootstrap* found = engine.FindObjectOfType<GameBootstrap>();
        if (found == nullptr || found->gameObject().IsDestroyQueued()) return false;
        bootstrap = found;
        // Stays empty when the battle's tutorial engine is of another type, and FollowsTutorial
        // then leaves the play to Decide.
        tutorial = dynamic_cast<GameTutorialEngine*>(found->tutorialEngine.Get());
        // A negative value means that no decision is planned, so BeforeFrame gives a new battle
        // its own opening pause.
        nextDecision = -1.0;
    }
    return !bootstrap->gameObject().IsDestroyQueued();
}

bool Autoplayer::InFight() const {
    const BattleController* controller = bootstrap->battleController.Get();
    // A side whose clock ran out waits for the opponent's: the player's hands are off, as at the end.
    return controller != nullptr && controller->gameStage == GameStage::Game && !controller->SideStopped();
}

// Merging first, as it frees a place; then building and calling units by turns.
void Autoplayer::Decide(double now) {
    // One roll is tested against both limits, which nests the choices. At 0.3 the order is merge,
    // build, unit; at 0.6 it is merge, then unit; at 0.8 a unit comes first. When no unit button
    // can be pressed, building and then merging are tried whatever the roll was.
    const float roll = random.Value();
    if (!buildsTowers) {
        TapUnitButton();
        return;
    }
    if (roll < 0.7f && StartMerge()) return;
    if (roll < 0.45f && StartBuild(now)) return;
    if (TapUnitButton()) return;
    if (!StartBuild(now)) StartMerge();
}

// Lifts a held pointer, as a player's finger leaves the screen when the fight is over.
void Autoplayer::Reset() {
    // Released at the last point sent, so pointer must follow every event of a drag. After a tap
    // pointerHeld is false and no second release goes out.
    if (pointerHeld) engine.input().PointerUp(pointer);
    pointerHeld = false;
    gesture = Gesture::None;
    buildIcon = nullptr;
    dragged = nullptr;
    // While the battle object still exists the planned time is kept; only a battle that is gone
    // clears it.
    if (!bootstrap) nextDecision = -1.0;
}

// --- building: tap a free place, wait for the window, press an icon

bool Autoplayer::StartBuild(double now) {
    const std::vector<int32_t> free = FreePlaces();
    const std::vector<TowerIconInGame*> ready = ReadyTowerIcons();
    if (free.empty() || ready.empty()) return false;
    // Used as an index, so the integer Range must leave out its upper bound: with 3 free places it
    // yields 0, 1 or 2. The draw for the place comes before those for the icon, and swapping them
    // would change what a seed plays.
    const int32_t place = free[static_cast<size_t>(random.Range(0, static_cast<int32_t>(free.size())))];
    return StartBuildOn(place, ChooseTowerIcon(ready), now);
}

bool Autoplayer::StartBuildOn(int32_t place, TowerIconInGame* icon, double now) {
    const auto at = ScreenOfWorld(OwnPlace(place)->position());
    // Nothing has been changed yet at this point, so a place that is off screen leaves no
    // half-started gesture behind.
    if (!at) return false;
    buildPlace = place;
    buildIcon = icon;
    Tap(*at);
    gesture = Gesture::Build;
    // ContinueBuild gives up after this moment; a window that never slides in would otherwise keep
    // the gesture open and block all further decisions.
    gestureDeadline = now + kWindowPatience;
    return true;
}

void Autoplayer::ContinueBuild(double now) {
    PopupWindow* window = Window();
    TowerIconInGame* icon = buildIcon.Get();
    TowerFactory* factory = bootstrap->towerFactory();
    if (window == nullptr || icon == nullptr || factory == nullptr || now > gestureDeadline) return Reset();
    // Still sliding: the gesture stays open and the height is checked again next frame. Half a
    // unit of tolerance avoids waiting for an exact float match.
    if (std::fabs(window->transform().localPosition().y - PopupWindow::kShownY) > 0.5f) return;
    // The tap may have missed (a unit walked in front of the place): never build somewhere else.
    if (factory->spawnIndexPos != buildPlace || !PlaceIsFree(buildPlace)) return Reset();
    // Mana and cooldown are checked again inside, since both may have changed while the window
    // slid in. If the icon is no longer ready, the build is dropped.
    TapReadyTowerIcon(icon);
    Reset();
}

bool Autoplayer::TapReadyTowerIcon(TowerIconInGame* icon) {
    // A cost equal to the mana at hand is affordable: 30 against 30 passes, 31 does not.
    if (icon == nullptr || icon->isEmpty || icon->isCoolDown || icon->manaCost > Mana()) return false;
    const auto at = ScreenOfWidget(*icon);
    if (!at) return false;
    Tap(*at);
    return true;
}

// Prefers a kind that already stands alone at level 1, so that it finds a partner to merge with.
TowerIconInGame* Autoplayer::ChooseTowerIcon(const std::vector<TowerIconInGame*>& ready) {
    // Counts, for each ready icon, the level 1 towers of its kind on the own places. An odd count
    // (1 or 3) leaves one without a partner; with 0 or 2 there is none waiting.
    std::vector<TowerIconInGame*> partners;
    for (TowerIconInGame* icon : ready) {
        int standing = 0;
        for (int32_t i = 0; i < static_cast<int32_t>(kTowerPlaceCount); ++i) {
            const NewTower* tower = NewTower::StandingOn(OwnPlace(i));
            if (tower != nullptr && icon->inventoryItem && tower->towerGameLvl() == 1 &&
                tower->assetID() == icon->inventoryItem->assetID)
                ++standing;
        }
        if (standing % 2 == 1) partners.push_back(icon);
    }
    // The other quarter of the draws picks from all ready icons, partners included. With two icons
    // ready, one of them a partner, the partner is chosen with 0.75 + 0.25 * 0.5 = 0.875. The
    // second argument is drawn only when there are partners. The list passed in must not be empty.
    if (!partners.empty() && random.Value() < 0.75f) return Pick(partners);
    return Pick(ready);
}

// --- merging: press a tower, move it over several frames onto its equal, release

bool Autoplayer::StartMerge() {
    const std::vector<MergePair> pairs = MergePairs();
    if (pairs.empty()) return false;
    return StartDrag(pairs[static_cast<size_t>(random.Range(0, static_cast<int32_t>(pairs.size())))]);
}

bool Autoplayer::StartDrag(const MergePair& pair) {
    NewTower& tower = *pair.dragged;
    // The pointer grips the centre of the collider, as the tower's own origin may lie outside the
    // shape that a press has to hit. Without a collider the origin is used.
    const auto* body = tower.gameObject().GetComponent<platform::BoxCollider>();
    const platform::Vector3 grip =
        body ? tower.transform().TransformPoint(body->center) : tower.transform().position();
    // The dragged tower floats on a plane above its resting height; the drop point lies on that plane.
    const platform::Vector3 place = OwnPlace(pair.target)->position();
    const platform::Vector3 drop{place.x, place.y, tower.transform().position().z - PoolingTowers::kDragLift};
    const auto from = ScreenOfWorld(grip);
    const auto to = ScreenOfWorld(drop);
    // Both ends are worked out before the press, so a drag that cannot reach its target never
    // leaves the pointer down.
    if (!from || !to) return false;
    engine.input().PointerDown(*from);
    pointer = dragFrom = *from;
    dragTo = *to;
    pointerHeld = true;
    // Kept as a reference and not as a raw pointer, because the tower may be destroyed between two
    // frames of the drag; ContinueDrag then finds it empty.
    dragged = &tower.gameObject();
    dragStep = 0;
    gesture = Gesture::Drag;
    return true;
}

void Autoplayer::ContinueDrag() {
    PoolingTowers* pooling = Pooling();
    platform::GameObject* tower = dragged.Get();
    if (pooling == nullptr || tower == nullptr || tower->IsDestroyQueued()) return Reset();
    // The press must have picked up this very tower; anything else is let go at once.
    if (dragStep == 0 && (!pooling->isPress || pooling->dragingGameObject.Get() != tower)) return Reset();
    if (dragStep < kDragMoves) {
        ++dragStep;
        // The step counts from 1 to 8, so the last move lands exactly on dragTo. From x = 100 to x
        // = 500 the first move goes to 150 and the eighth to 500. The cast keeps the division from
        // being done in integers.
        pointer = platform::Vector2::Lerp(dragFrom, dragTo, static_cast<float>(dragStep) / kDragMoves);
        engine.input().PointerMove(pointer);
        return;
    }
    // Released a frame after the last move, when the tower has followed the pointer there.
    engine.input().PointerUp(dragTo);
    // Cleared before Reset, which would otherwise send a second release.
    pointerHeld = false;
    Reset();
}

// --- units

bool Autoplayer::TapUnitButton() {
    const std::vector<MobIconInGame*> ready = ReadyUnitButtons();
    if (ready.empty()) return false;
    return TapReadyUnitButton(Pick(ready));
}

bool Autoplayer::TapReadyUnitButton(MobIconInGame* button) {
    if (button == nullptr || button->isEmpty || button->isCoolDown || button->manaCost > Mana()) return false;
    // An affordable icon is not enough: its button must also accept presses at this moment.
    if (!button->spawnButton || !button->spawnButton->IsInteractable()) return false;
    const auto at = ScreenOfWidget(*button->spawnButton);
    if (!at) return false;
    Tap(*at);
    return true;
}

// --- the tutorial: one gesture per step, aimed where the step points

bool Autoplayer::FollowsTutorial() const {
    return tutorial && !tutorial->ended() && !tutorial->tutorialSteps.empty();
}

// Does at most one action per decision and keeps no record of it. If the step is still current
// after the next pause, the same action is tried again. A step of a type not listed here gets no
// input.
void Autoplayer::FollowTutorial() {
    BaseTutorialStep* step = tutorial->currentStep();
    // A step not yet shown (its start delay) asks for nothing.
    if (step == nullptr || !step->gameObject().activeInHierarchy()) return;
    auto* icon =
        tutorial->towerSpawnButton ? tutorial->towerSpawnButton->GetComponent<TowerIconInGame>() : nullptr;
    const double now = engine.time().GameSeconds();
    if (auto* castle = dynamic_cast<ThisIsYourCastleStep*>(step)) {
        if (const auto at = castle->continueButton ? ScreenOfWidget(*castle->continueButton) : std::nullopt)
            Tap(*at);
    } else if (auto* field = dynamic_cast<ClickOnTheFieldStep*>(step)) {
        if (const auto at = ScreenOfWorld(OwnPlace(field->indexTowerPlace)->position())) Tap(*at);
    } else if (dynamic_cast<ChooseWhichTowerToBuildStep*>(step) != nullptr) {
        // Tapped directly, without the Build gesture, because this step works on the icon and does
        // not tap a place first.
        TapReadyTowerIcon(icon);
    } else if (dynamic_cast<BuildOneMoreTowerStep*>(step) != nullptr) {
        // Checked before the place is tapped; otherwise the window would be opened for an icon
        // that cannot be pressed yet.
        if (icon != nullptr && !icon->isCoolDown && icon->manaCost <= Mana())
            StartBuildOn(BuildOneMoreTowerStep::kPlace, icon, now);
    } else if (dynamic_cast<MergeTwoIdenticalTowersStep*>(step) != nullptr) {
        NewTower* second = NewTower::StandingOn(OwnPlace(BuildOneMoreTowerStep::kPlace));
        // Only the dragged tower is looked up here; the target is the fixed place of the first
        // tower, and MergePairs is not asked.
        if (second != nullptr) StartDrag({second, MergeTwoIdenticalTowersStep::kFirstPlace});
    } else if (dynamic_cast<ClickOnTheWarriorStep*>(step) != nullptr) {
        if (tutorial->unitSpawnButtonObject)
            TapReadyUnitButton(tutorial->unitSpawnButtonObject->GetComponent<MobIconInGame>());
    }
}

// --- what the player sees

const platform::Transform* Autoplayer::OwnPlace(int32_t index) const {
    const TowerPlaces& places =
        bootstrap->IsFirstSide() ? bootstrap->firstPlayerTowerPos : bootstrap->secondPlayerTowerPos;
    // An index below 0 or past the end gives null, which PlaceIsFree reports as not free.
    return index >= 0 && static_cast<size_t>(index) < places.size() ? places[static_cast<size_t>(index)].Get()
                                                                    : nullptr;
}

bool Autoplayer::PlaceIsFree(int32_t index) const {
    const platform::Transform* place = OwnPlace(index);
    if (place == nullptr || NewTower::StandingOn(place) != nullptr) return false;
    const auto* collider = place->gameObject().GetComponent<platform::Collider>();
    // A place with its collider missing or switched off counts as not free, even when no tower
    // stands on it.
    return collider != nullptr && collider->enabled();
}

std::vector<int32_t> Autoplayer::FreePlaces() const {
    std::vector<int32_t> free;
    for (int32_t i = 0; i < static_cast<int32_t>(kTowerPlaceCount); ++i)
        if (PlaceIsFree(i)) free.push_back(i);
    return free;
}

// Pairs are ordered: dragging a onto b and b onto a are separate entries. Only the tower to be
// lifted needs an enabled TowerButton; the target needs none.
std::vector<Autoplayer::MergePair> Autoplayer::MergePairs() const {
    std::vector<MergePair> pairs;
    for (int32_t i = 0; i < static_cast<int32_t>(kTowerPlaceCount); ++i) {
        NewTower* a = NewTower::StandingOn(OwnPlace(i));
        const auto* handle = a != nullptr ? a->gameObject().GetComponent<TowerButton>() : nullptr;
        if (handle == nullptr || !handle->enableButton) continue;
        for (int32_t j = 0; j < static_cast<int32_t>(kTowerPlaceCount); ++j) {
            const NewTower* b = NewTower::StandingOn(OwnPlace(j));
            if (b != nullptr && PoolingTowers::CanPoolingTowers(*a, *b)) pairs.push_back({a, j});
        }
    }
    return pairs;
}

// Reads the icons whether or not the window is shown, so StartBuild can settle on one before it
// taps a place.
std::vector<TowerIconInGame*> Autoplayer::ReadyTowerIcons() const {
    std::vector<TowerIconInGame*> ready;
    const PopupWindow* window = Window();
    if (window == nullptr) return ready;
    const int32_t mana = Mana();
    for (const auto& icon : window->towerPopupIcons)
        if (icon && !icon->isEmpty && !icon->isCoolDown && icon->manaCost <= mana)
            ready.push_back(icon.Get());
    return ready;
}

std::vector<MobIconInGame*> Autoplayer::ReadyUnitButtons() const {
    std::vector<MobIconInGame*> ready;
    const UnitButtons* buttons = bootstrap->unitButtons.Get();
    if (buttons == nullptr) return ready;
    const int32_t mana = Mana();
    for (const auto& icon : buttons->mobsIcons) {
        if (!icon || icon->isEmpty || icon->isCoolDown || icon->manaCost > mana) continue;
        if (icon->spawnButton && icon->spawnButton->IsInteractable()) ready.push_back(icon.Get());
    }
    return ready;
}

int32_t Autoplayer::Mana() const {
    const ManaController* mana = bootstrap->manaController();
    // Without a mana controller the answer is 0, so only icons that cost nothing count as
    // affordable.
    return mana != nullptr ? mana->MP : 0;
}

PopupWindow* Autoplayer::Window() const { return dynamic_cast<PopupWindow*>(bootstrap->popupWindow.Get()); }

PoolingTowers* Autoplayer::Pooling() const {
    return dynamic_cast<PoolingTowers*>(bootstrap->poolingTowers.Get());
}

std::optional<platform::Vector2> Autoplayer::ScreenOfWorld(platform::Vector3 world) const {
    const platform::Camera* camera = platform::Camera::main(engine);
    if (camera == nullptr) return std::nullopt;
    const platform::Vector3 screen = camera->WorldToScreenPoint(world);
    const platform::Vector2 point{screen.x, screen.y};
    // The depth test is needed besides OnScreen, since a point behind the camera can still project
    // to coordinates inside the screen.
    if (screen.z <= camera->nearClipPlane || !OnScreen(point)) return std::nullopt;
    return point;
}

// A root canvas lays its widgets out in screen pixels, so a widget's corners are where it is seen.
std::optional<platform::Vector2> Autoplayer::ScreenOfWidget(const platform::Component& widget) const {
    const auto* rect = widget.gameObject().GetComponent<platform::RectTransform>();
    if (rect == nullptr || !widget.gameObject().activeInHierarchy()) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 40) and (180,
    // 100) give (140, 70).
    const platform::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f,
                                   (corners[0].y + corners[2].y) * 0.5f};
    if (!OnScreen(centre)) return std::nullopt;
    return centre;
}

bool Autoplayer::OnScreen(platform::Vector2 point) const {
    const platform::Input& input = engine.input();
    return point.x >= 0.0f && point.y >= 0.0f && point.x <= static_cast<float>(input.screenWidth()) &&
           point.y <= static_cast<float>(input.screenHeight());
}

void Autoplayer::Tap(platform::Vector2 screen) {
    // Press and release go out in the same frame, so pointerHeld stays untouched and Reset has
    // nothing to lift afterwards.
    engine.input().PointerDown(screen);
    engine.input().PointerUp(screen);
    pointer = screen;
}

template <class T>
T* Autoplayer::Pick(const std::vector<T*>& from) {
    // The list must not be empty, as there would be no valid index to draw; callers check that
    // first.
    return from[static_cast<size_t>(random.Range(0, static_cast<int32_t>(from.size())))];
}

}  // namespace varnhold
