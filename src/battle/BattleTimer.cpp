/*
 * Counts down to the start of a battle and then runs the battle clock, each as a coroutine that
 * steps once a second. The countdown ends by moving the controller to GameStage::Game and starting
 * the clock; the clock ends by calling BattleClockRanOut, and the controller decides the result.
 * Remote receivers write the same two counters the coroutines read, so a value from the peer takes
 * effect at the next step. The pause flag holds back only the clock; the countdown does not look
 * at it.
 */
#include "battle/BattleTimer.h"

#include <fmt/format.h>

#include <cstdlib>
#include <functional>

#include "battle/BattleController.h"
#include "battle/RemoteCallNames.h"
#include "menu/App.h"
#include "menu/audio/AudioEngine.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/room/NetworkView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "util/TransformExtension.h"

namespace varnhold {

namespace {
// Each number appears at one and a half times its size and is back to normal after 0.6 seconds,
// before the next one is due a second later.
constexpr float kCountdownScale = 1.5f;
constexpr float kCountdownShrinkSeconds = 0.6f;
constexpr double kFightShownSeconds = 0.5;
}  // namespace

void BattleTimer::Awake() { BindView(); }

void BattleTimer::Initialize() {
    JoinPausedObjects();
    // Read before the countdown starts, because its first step already tests the type to decide
    // whether to send.
    if (App* app = App::Instance(GetEngine())) battleType = app->battleType();
    BindView();
    StartCoroutine(StartCountdown());
    // A second connection event must not start a second countdown.
    if (battleType == BattleType::PvP && onEnemyConnect)
        onEnemyConnect->Unsubscribe<&BattleTimer::Initialize>(this);
}

void BattleTimer::TutorialInitialize() {
    if (startCanvas) startCanvas->SetEnabled(false);
    // The stage first: a clock that is already out ends the battle at once, and the end must stand.
    if (battleController) battleController->gameStage = GameStage::Game;
    StartCoroutine(BattleClock());
    JoinPausedObjects();
}

void BattleTimer::EnemyLoad() { StartCoroutine(StartCountdown()); }

// Without a controller the flag stays false, so a later call can still join. OnDestroy relies on
// the flag to remove only an entry that was added.
void BattleTimer::JoinPausedObjects() {
    if (joinedPausedObjects || !battleController) return;
    battleController->AddPausedObject(this);
    joinedPausedObjects = true;
}

// Starting from 3 this shows 3, 2 and 1 for a second each, then the fight text for half a second,
// so the clock starts after about 3.5 seconds.
platform::Routine BattleTimer::StartCountdown() {
    if (startBattleText) TransformExtension::SetLocalPositionX(startBattleText->transform(), 0.0f);
    if (AudioEngine* audio = AudioEngine::Instance(GetEngine())) audio->Play(TypeSoundEvent::StartFight);
    for (;;) {
        if (startBattleTimerCount <= 0) {
            if (startBattleText) startBattleText->text = "Fight";
            co_await platform::WaitForSeconds(kFightShownSeconds);
            FinishCountdown();
            co_return;
        }
        ShowCount();
        // Sent before the decrement, so the peer receives the number now on screen: a peer still
        // at 5 drops to 3 and shows 3 at its next step.
        if (battleType == BattleType::PvP) Send(RemoteCallNames::StartTimerSynchron, startBattleTimerCount);
        --startBattleTimerCount;
        co_await platform::WaitForSeconds(1.0);
    }
}

void BattleTimer::ShowCount() {
    if (!startBattleText) return;
    platform::Transform& shown = startBattleText->transform();
    platform::TweenManager& tweens = GetEngine().Tweens();
    // Ends the previous number's shrink, found by the target set below; otherwise two tweens could
    // write the same scale.
    tweens.Kill(&shown);
    shown.SetLocalScale({kCountdownScale, kCountdownScale, kCountdownScale});
    startBattleText->text = fmt::format("{0}", startBattleTimerCount);
    // Through a handle: the scene may go away while the text still shrinks.
    const platform::Vector3 normal{1.0f, 1.0f, 1.0f};
    platform::Ref<platform::Text> text = startBattleText;
    tweens
        .To([text, normal] { return text ? text->transform().localScale() : normal; },
            [text](platform::Vector3 v) {
                if (text) text->transform().SetLocalScale(v);
            },
            normal, kCountdownShrinkSeconds)
        .SetTarget(&shown);
}

void BattleTimer::FinishCountdown() {
    if (startCanvas) startCanvas->SetEnabled(false);
    if (battleController) battleController->gameStage = GameStage::Game;
    StartCoroutine(BattleClock());
}

// Time is out below zero, not at it: from 2 the ticks give 1, 0 and -1, so the end comes after
// three seconds.
platform::Routine BattleTimer::BattleClock() {
    if (battleTime < 0) {
        if (battleController) battleController->BattleClockRanOut();
        co_return;
    }
    for (;;) {
        co_await platform::WaitForSeconds(1.0);
        // A paused tick is skipped whole and the loop keeps waiting, so no battle time is lost.
        if (pause) continue;
        --battleTime;
        DisplayTime();
        if (battleTime < 0) {
            if (battleController) battleController->BattleClockRanOut();
            co_return;
        }
    }
}

// 125 seconds gives 2:05; there is no hour part, so 3600 gives 60:00.
std::string BattleTimer::FormatTime(int32_t seconds) {
    // Widened first: the magnitude of the smallest int32 does not fit an int32.
    int64_t magnitude = std::llabs(static_cast<int64_t>(seconds));
    return fmt::format("{0}:{1:02}", magnitude / 60, magnitude % 60);
}

void BattleTimer::DisplayTime() {
    if (battleTimerText) battleTimerText->text = FormatTime(battleTime);
}

// The peer's GetTime receiver answers with SetTime, which overwrites the clock on this side.
void BattleTimer::TimeSynchron() { Send(RemoteCallNames::GetTime); }

void BattleTimer::GetTime() { Send(RemoteCallNames::SetTime, battleTime); }

void BattleTimer::SetTime(int32_t time) {
    battleTime = time;
    DisplayTime();
}

void BattleTimer::StartTimerSynchron(int32_t sec) {
    // The peer that started later catches up; a countdown never moves back up.
    if (sec < startBattleTimerCount) startBattleTimerCount = sec;
}

// Returning to the application does not clear the flag here, so the clock stays held until
// something else resumes it.
void BattleTimer::OnApplicationPause(bool paused) {
    if (paused && battleController && battleController->gameStage == GameStage::Game) pause = true;
}

// Does nothing once bound, and without a view leaves the flag false so that Initialize can try
// again after Awake.
void BattleTimer::BindView() {
    if (receiversBound) return;
    platform::NetworkView* found = GetComponent<platform::NetworkView>();
    if (!found) return;
    view = found;
    platform::RemoteMethodTable& methods = found->Methods();
    methods.Register(RemoteCallNames::GetTime, std::function<void()>([this] { GetTime(); }));
    methods.Register(RemoteCallNames::SetTime,
                     std::function<void(int32_t)>([this](int32_t time) { SetTime(time); }));
    methods.Register(RemoteCallNames::StartTimerSynchron,
                     std::function<void(int32_t)>([this](int32_t sec) { StartTimerSynchron(sec); }));
    receiversBound = true;
}

void BattleTimer::Send(const std::string& method, int32_t value) {
    if (view) view->Send(method, {platform::RemoteArg{value}});
}

void BattleTimer::Send(const std::string& method) {
    if (view) view->Send(method);
}

void BattleTimer::OnDestroy() {
    // The view may outlive this component; its receivers must not call into a freed timer.
    if (platform::NetworkView* own = view.Get(); own && receiversBound) {
        own->Methods().Unregister(RemoteCallNames::GetTime);
        own->Methods().Unregister(RemoteCallNames::SetTime);
        own->Methods().Unregister(RemoteCallNames::StartTimerSynchron);
    }
    if (joinedPausedObjects && battleController) battleController->RemovePausedObject(this);
    joinedPausedObjects = false;
}

}  // namespace varnhold
