/*
 * Runs both ends of the heartbeat, with the view's ownership deciding the role of each copy. The
 * own copy stamps the game time every frame and handles the application going to the background;
 * the opponent's copy receives that time through the view stream and samples it in a coroutine.
 * Initialize has to run before either role does anything, and a decided battle ends the watch. The
 * two roles can finish the battle in opposite ways: a win for an opponent who stays away, a loss
 * for an own absence that lasted too long.
 */
#include "battle/DisconnectPlayerTrigger.h"

#include "account/GameConstant.h"
#include "battle/BattleController.h"
#include "battle/ConnectingFlag.h"
#include "battle/WaitReconnectWindow.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/room/NetworkView.h"
#include "platform/room/ViewStream.h"

namespace varnhold {

bool DisconnectPlayerTrigger::connecting() {
    const platform::Engine* engine = platform::Engine::Current();
    return engine != nullptr && connecting(*engine);
}

bool DisconnectPlayerTrigger::connecting(const platform::Engine& engine) {
    // Find creates nothing, so asking before the first SetConnecting simply gives false; the
    // holder comes into being on the first write.
    const ConnectingFlag* flag = ConnectingFlag::Find(engine);
    return flag != nullptr && flag->value;
}

void DisconnectPlayerTrigger::SetConnecting(bool value) {
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) {
        platform::Debug::LogError("DisconnectPlayerTrigger: no engine for the connecting flag");
        return;
    }
    SetConnecting(*engine, value);
}

void DisconnectPlayerTrigger::SetConnecting(platform::Engine& engine, bool value) {
    ConnectingFlag::Of(engine).value = value;
}

void DisconnectPlayerTrigger::Awake() {
    view = GetComponent<platform::NetworkView>();
    if (!view) return;
    view->View().SetStreamHandlers([this](platform::ViewStream& stream) { Write(stream); },
                                   [this](platform::ViewStream& stream) { Read(stream); });
}

void DisconnectPlayerTrigger::Initialize(BattleController* controller, WaitReconnectWindow* window) {
    battleController = controller;
    waitReconnectWindow = window;
    if (!view) view = GetComponent<platform::NetworkView>();
    SetConnecting(GetEngine(), true);
    if (!IsOwn()) {
        // A rejoin calls this again. The earlier watch is stopped first, otherwise two loops would
        // sample the same fields and each could pause or end the battle.
        StopCoroutine(watch);
        stop = false;
        paused = false;  // a rejoin resumes the battle itself
        watch = StartCoroutine(Watch());
    }
    initialized = true;
}

bool DisconnectPlayerTrigger::IsOwn() const { return view && view->IsMine(); }

bool DisconnectPlayerTrigger::BattleOver() const {
    // A missing controller counts as a finished battle, which lets the code behind this check use
    // battleController without testing it again.
    return !battleController || battleController->gameStage == GameStage::End;
}

void DisconnectPlayerTrigger::Update() {
    // The opponent's copy must not write here: its own clock would replace the received value and
    // hide a stall.
    if (initialized && IsOwn()) newTime = GetEngine().time().time();
}

void DisconnectPlayerTrigger::Write(platform::ViewStream& stream) const { stream.Write(newTime); }

void DisconnectPlayerTrigger::Read(platform::ViewStream& stream) { stream.Read(newTime); }

platform::Routine DisconnectPlayerTrigger::Watch() {
    do {
        // Sampled before the wait, so the tick compares values one second apart: 12.4 followed by
        // 13.4 is alive, 12.4 followed by 12.4 is a stall.
        time = newTime;
        co_await platform::WaitForSeconds(1.0);
    } while (WatchTick());
}

bool DisconnectPlayerTrigger::WatchTick() {
    // After the end nothing is watched: the opponent leaves the room, and no window may cover the result.
    if (stop || BattleOver()) return false;
    // Exact comparison: only a value that repeats unchanged is a stall.
    if (newTime != time) {
        // Tested even though the heartbeat moves again: a countdown that has already reached zero
        // still decides the battle, and a late return does not resume it.
        if (LeaveTest()) return false;
        if (paused) {
            StartCoroutine(UnPause());
            paused = false;
            if (waitReconnectWindow) waitReconnectWindow->ReturnToBattle();
        }
        SetConnecting(GetEngine(), true);
        return true;
    }
    SetConnecting(GetEngine(), false);
    // The flag limits pausing and opening the window to the first stalled tick of an absence;
    // later ticks only check the countdown.
    if (!paused) {
        battleController->PauseAll();
        paused = true;
        if (waitReconnectWindow) waitReconnectWindow->Open();
    }
    return !LeaveTest();
}

bool DisconnectPlayerTrigger::LeaveTest() {
    // The window holds the countdown, so without a window an absence is never turned into a win.
    if (!waitReconnectWindow || waitReconnectWindow->timeForAutoWin() > 0) return false;
    // A peer that is itself cut off from the room is the one away: the rejoin decides its battle.
    if (!GetEngine().Room().InRoom()) return false;
    GetEngine().Log().Info("Close1");
    waitReconnectWindow->Close();
    battleController->WinDoeToLeave();
    return true;
}

platform::Routine DisconnectPlayerTrigger::UnPause() {
    co_await platform::WaitForSeconds(kReturnSeconds);
    // An ending meanwhile keeps the field frozen behind its window.
    if (BattleOver()) co_return;
    battleController->UnPauseAll();
    GetEngine().Log().Info("UnPause");
    GetEngine().Log().Info("Close3");
    if (waitReconnectWindow) waitReconnectWindow->Close();
}

void DisconnectPlayerTrigger::OnApplicationPause(bool pausedNow) {
    // Only the own copy reacts, since the event concerns this device. A resume without a recorded
    // departure is ignored, because leaveTime would then mean nothing.
    if (!initialized || !IsOwn() || BattleOver()) return;
    if (pausedNow)
        OwnPauseBegins();
    else if (leftApplication)
        OwnPauseEnds();
}

void DisconnectPlayerTrigger::OwnPauseBegins() {
    leftApplication = true;
    leaveTime = GetEngine().Now();
    // Copied: pausing must not change the list being walked.
    const BattleController::ObjectList towers = battleController->Towers(BattleSide::Self);
    for (const auto& tower : towers)
        if (IPause* own = tower ? tower->GetComponent<IPause>() : nullptr) own->Pause();
    if (waitReconnectWindow) waitReconnectWindow->Open();
}

void DisconnectPlayerTrigger::OwnPauseEnds() {
    leftApplication = false;
    if (waitReconnectWindow) waitReconnectWindow->ReturnToBattle();
    // An absence shorter than the limit ends here with the battle still on; one exactly as long as
    // the limit already loses.
    if ((GetEngine().Now() - leaveTime).TotalSeconds() < GameConstant::disconnectTime) return;
    stop = true;
    SetConnecting(GetEngine(), false);
    GetEngine().Log().Info("Close2");
    if (waitReconnectWindow) waitReconnectWindow->Close();
    battleController->LoseDueToLeave();
}

}  // namespace varnhold
