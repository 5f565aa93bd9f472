/*
 * Runs the tutorial step in which two towers are merged. Beginning it pauses the game and makes
 * the second tower draggable; the merge event then starts a routine that waits one fixed step and
 * calls EndStep, which resumes the game and goes on.
 */
#include "tutorial/steps/MergeTwoIdenticalTowersStep.h"

#include "battle/entities/PoolingTowers.h"
#include "platform/core/Awaitables.h"
#include "tutorial/GameTutorialEngine.h"

namespace varnhold {

namespace {
PoolingTowers* Pooling(GameTutorialEngine* engine) {
    // A dynamic_cast of a null pointer gives null, so callers need one check for a missing engine,
    // a missing pool or a pool of another type.
    return engine != nullptr ? dynamic_cast<PoolingTowers*>(engine->poolingTowers) : nullptr;
}
}  // namespace

void MergeTwoIdenticalTowersStep::InitializeStep(BaseTutorialEngine& tutorialEngine) {
    gameEngine = dynamic_cast<GameTutorialEngine*>(&tutorialEngine);
    if (PoolingTowers* pooling = Pooling(gameEngine))
        pooling->onTowersMerger.Subscribe<&MergeTwoIdenticalTowersStep::OnTowersMerged>(this);
}

void MergeTwoIdenticalTowersStep::BeginStep() {
    if (gameEngine == nullptr) return;
    gameEngine->Pause();
    gameEngine->EnableTowerDrag(gameEngine->secondTower.Get(), true);
    HandToFront();
}

// The merged tower stands on its place one fixed step after the event.
void MergeTwoIdenticalTowersStep::OnTowersMerged() {
    if (merged) return;
    merged = true;
    if (PoolingTowers* pooling = Pooling(gameEngine))
        pooling->onTowersMerger.Unsubscribe<&MergeTwoIdenticalTowersStep::OnTowersMerged>(this);
    StartCoroutine(EndAfterFixedStep());
}

platform::Routine MergeTwoIdenticalTowersStep::EndAfterFixedStep() {
    co_await platform::WaitForFixedUpdate();
    EndStep();
}

void MergeTwoIdenticalTowersStep::EndStep() {
    if (gameEngine == nullptr) return;
    gameEngine->UnPause();
    // firstTower is looked up again after the merge, so that the drag lock below applies to the
    // tower now standing on place 5.
    gameEngine->firstTower = gameEngine->TowerOn(kFirstPlace);
    gameEngine->EnableTowerDrag(gameEngine->firstTower.Get(), false);
    gameEngine->NextStep();
}

}  // namespace varnhold
