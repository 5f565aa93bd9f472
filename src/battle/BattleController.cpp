#include "battle/BattleController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "account/GameConstant.h"
#include "account/PlayerAccount.h"
#include "battle/BattleTimer.h"
#include "battle/Castle.h"
#include "battle/DisconnectPlayerTrigger.h"
#include "battle/IReconnectTarget.h"
#include "battle/LoseWindow.h"
#include "battle/NextLevelWindow.h"
#include "battle/RemoteCallNames.h"
#include "battle/WaitReconnectWindow.h"
#include "battle/WinWindow.h"
#include "menu/App.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomClient.h"

namespace varnhold {

using Names = RemoteCallNames;

void BattleController::Awake() { BindReceivers(); }

void BattleController::Initialize(IUnitReconnector* factory) {
    unitFactory = factory;
    BindReceivers();
    GetEngine().Room().AddCallbackTarget(this);
}

void BattleController::OnDestroy() {
    GetEngine().Room().RemoveCallbackTarget(this);
    if (!receiversBound || !view) return;
    for (const char* method : {Names::GetEnemyUnitIDs, Names::SetEnemyUnitIDs, Names::RPCOnPauseEnemyUnit,
                               Names::RPCEnemyBattleEnded, Names::RPCEnemyTimeIsGone})
        view->Methods().Unregister(method);
}

platform::NetworkView* BattleController::View() const { return view.Get(); }

void BattleController::ObjectSpawned() {
    if (SpawnEvent.Count() > 0) SpawnEvent.Raise();
}

// Returns false and leaves `fraction` untouched for a missing object, a missing Castle or a
// maximum of 0, which would otherwise divide by zero. 300 of 400 HP gives 0.75.
bool BattleController::HealthFraction(const platform::Ref<platform::GameObject>& castleObject,
                                      double& fraction) {
    if (!castleObject) return false;
    const Castle* castle = castleObject->GetComponent<Castle>();
    if (castle == nullptr || castle->maxHP() == 0) return false;
    fraction = static_cast<double>(castle->HP()) / static_cast<double>(castle->maxHP());
    return true;
}

void BattleController::BattleClockRanOut() {
    if (!AgainstAPlayer() || gameStage == GameStage::End) return BattleTimeIsGone();
    if (ownClockRanOut) return;
    // Each peer sees the other's last hits only when they arrive: both stop, and each decides once the
    // other's word that its clock ran out has come, behind every hit it dealt on the ordered channel.
    ownClockRanOut = true;
    PauseAll();
    Send(Names::RPCEnemyTimeIsGone);
    GetEngine().Room().Flush();
    if (enemyClockRanOut) return DecideOnTime();
    StartCoroutine(AwaitEnemyClock());
}

// An opponent that left, crashed or never sends the word must not hold the battle open.
platform::Routine BattleController::AwaitEnemyClock() {
    co_await platform::WaitForSeconds(kEnemyClockWaitSeconds);
    if (gameStage == GameStage::End) co_return;
    GetEngine().Log().Info(fmt::format(
        "The opponent's clock did not run out within {} s; the battle is decided on this side's castles",
        kEnemyClockWaitSeconds));
    DecideOnTime();
}

void BattleController::DecideOnTime() {
    // A stall seen while waiting opened the waiting window; the result must not stay behind it.
    if (waitReconnectWindow) waitReconnectWindow->Close();
    BattleTimeIsGone();
}

void BattleController::BattleTimeIsGone() {
    double own = 0;
    double enemy = 0;
    // Without both castles there is nothing to compare: the player has not won on time.
    if (!HealthFraction(selfCastle, own) || !HealthFraction(enemyCastle, enemy)) {
        GetEngine().Log().Error("BattleTimeIsGone: a castle is missing; the battle is lost on time");
        TimeIsGoneLose();
        return;
    }
    // Shares of the maximum are compared, not raw HP, so castles of different size compete evenly.
    // Own 500 of 1000 against 300 of 400 is 0.5 against 0.75 and loses, despite more HP left. The
    // comparison is strict: equal shares lose.
    if (enemy < own)
        TimeIsGoneWin();
    else
        TimeIsGoneLose();
}

namespace {

// Every ending in one table: its window (win or lose), its reward, and its other half on the opponent's side.
struct EndingRule {
    BattleEnding how;
    const char* name;
    bool win;
    int coins;
    int gems;
    BattleEnding opposite;
};

constexpr EndingRule kEndingRules[] = {
    {BattleEnding::TimeIsGoneWin, "TimeIsGoneWin", true, GameConstant::winTimeIsGoneCoin,
     GameConstant::winTimeIsGonePremiumCoin, BattleEnding::TimeIsGoneLose},
    {BattleEnding::TimeIsGoneLose, "TimeIsGoneLose", false, GameConstant::loseCoin,
     GameConstant::losePremiumCoin, BattleEnding::TimeIsGoneWin},
    {BattleEnding::CastleDestroyWin, "CastleDestroyWin", true, GameConstant::winCastleDestroyCoin,
     GameConstant::winCastleDestroyPremiumCoin, BattleEnding::CastleDestrouLose},
    {BattleEnding::CastleDestrouLose, "CastleDestrouLose", false, GameConstant::loseCoin,
     GameConstant::losePremiumCoin, BattleEnding::CastleDestroyWin},
    {BattleEnding::WinDoeToLeave, "WinDoeToLeave", true, GameConstant::winDoeToLeavCoin,
     GameConstant::winDoeToLeavPremiumCoin, BattleEnding::LoseDueToLeave},
    {BattleEnding::LoseDueToLeave, "LoseDueToLeave", false, GameConstant::loseCoin,
     GameConstant::losePremiumCoin, BattleEnding::WinDoeToLeave},
};

// Null for None and for values outside the table.
const EndingRule* RuleOf(BattleEnding how) {
    for (const EndingRule& rule : kEndingRules)
        if (rule.how == how) return &rule;
    return nullptr;
}

}  // namespace

void BattleController::TimeIsGoneWin() { End(BattleEnding::TimeIsGoneWin); }
void BattleController::TimeIsGoneLose() { End(BattleEnding::TimeIsGoneLose); }
void BattleController::CastleDestroyWin() { End(BattleEnding::CastleDestroyWin); }
void BattleController::CastleDestrouLose() { End(BattleEnding::CastleDestrouLose); }
void BattleController::WinDoeToLeave() { End(BattleEnding::WinDoeToLeave); }
void BattleController::LoseDueToLeave() { End(BattleEnding::LoseDueToLeave); }

// Each ending, in this order: its window, the end of the battle, the reward, the result.
void BattleController::End(BattleEnding how) {
    const EndingRule* rule = RuleOf(how);
    if (rule == nullptr || AlreadyEnded(rule->name)) return;
    if (how == BattleEnding::LoseDueToLeave) GetEngine().Log().Info("tut");
    if (rule->win)
        OpenWinWindow(rule->coins, rule->gems);
    else
        OpenLoseWindow();
    EndBattle(how);
    AccrualAwards(rule->coins, rule->gems);
    RecordResult(rule->win);
}

// One battle has one ending: a late second one (a castle falling after the clock ran out, a peer leaving
// after the end) would pay the reward again and overwrite the result.
bool BattleController::AlreadyEnded(const char* ending) {
    if (gameStage != GameStage::End) return false;
    GetEngine().Log().Info(std::string(ending) + " ignored: the battle has already ended");
    return true;
}

// A missing window is only logged, so the caller still ends the battle, pays and records the
// result.
void BattleController::OpenWinWindow(int coin, int gems) {
    if (winWindow)
        winWindow->Initialize(coin, gems);
    else
        GetEngine().Log().Error("BattleController: no win window to show");
}

void BattleController::OpenLoseWindow() {
    if (loseWindow)
        loseWindow->Open();
    else
        GetEngine().Log().Error("BattleController: no lose window to show");
}

void BattleController::EndBattle(BattleEnding how) {
    endedWith = how;  // first: the end's subscribers read it
    // Subscribers run before the stage becomes End and before anything is paused.
    OnBatleEndet.Raise();
    gameStage = GameStage::End;
    PauseAll();
    platform::RoomClient& room = GetEngine().Room();
    // A battle outside a room is finished at this point; there is nobody to tell and nothing to
    // leave.
    if (!room.InRoom()) return;
    // The message travels through the room, so it has to go out before LeaveRoom.
    TellOpponentTheEnding(how);
    room.LeaveRoom();
}

// Null when there is no App or it holds no account yet; callers have to test the result.
PlayerAccount* BattleController::Account() const {
    App* app = App::Instance(GetEngine());
    return app != nullptr && app->HasAccount() ? &app->PlayerAccount() : nullptr;
}

// Without an account nothing is paid, and coinsReceived and gemsReceived keep their earlier
// values. With one, wins and defeats alike raise the experience before coins and gems are added.
void BattleController::AccrualAwards(int coin, int gem) {
    PlayerAccount* account = Account();
    if (account == nullptr) {
        GetEngine().Log().Error("BattleController: no account to pay the reward into");
        return;
    }
    account->Gateway().UpgradeExperiance();
    if (account->wallet) account->wallet->AddCoin(coin);
    coinsReceived = coin;
    if (account->wallet) account->wallet->AddGems(gem);
    gemsReceived = gem;
}

void BattleController::RecordResult(bool won) {
    // Kept here even when there is no account to store the result in.
    winner = won;
    if (PlayerAccount* account = Account()) account->SetBattleResult(winner);
}

// Only stores the values; nothing is shown until CheckLevelUp reads them.
void BattleController::SetLevelUp(std::shared_ptr<PlayerBaseData> base, bool lvlUp) {
    currentBase = std::move(base);
    isLvlUp = lvlUp;
}

void BattleController::CheckLevelUp() {
    if (!isLvlUp) return;
    // Set before the base is checked, so the App learns of the level-up even when the window
    // cannot be filled.
    if (App* app = App::Instance(GetEngine())) app->lvlUp = true;
    if (!currentBase) {
        GetEngine().Log().Error("CheckLevelUp: no base to show the new level of");
        return;
    }
    int mana = PlayerCastleData::Scale(currentBase->castleData.standartMP, currentBase->baseLvl);
    if (lvlUpWindow) lvlUpWindow->Initialize(currentBase->baseLvl + 1, mana);
}

void BattleController::PauseAll() {
    // A pause may add or remove entries; the ones present when it began are paused, in order.
    const auto snapshot = pausedObject;
    for (const auto& entry : snapshot)
        if (IPause* live = entry.Get()) live->Pause();
}

void BattleController::UnPauseAll() {
    // A side whose clock ran out stays frozen until the battle is decided (a resumed opponent must not
    // wake it).
    if (ownClockRanOut) return;
    const auto snapshot = pausedObject;
    for (const auto& entry : snapshot)
        if (IPause* live = entry.Get()) live->UnPause();
}

void BattleController::AddPausedObject(IPause* object) {
    DropGonePausedObjects();
    platform::InterfaceRef<IPause> entry(object);
    if (entry)
        pausedObject.push_back(entry);
    else if (object != nullptr)
        GetEngine().Log().Error("AddPausedObject: not a scene object; it cannot be paused with the battle");
}

void BattleController::RemovePausedObject(IPause* object) {
    // Gone entries first, so that an object newly made at a gone one's address finds its own entry.
    DropGonePausedObjects();
    auto it =
        std::ranges::find_if(pausedObject, [object](const auto& entry) { return entry.Get() == object; });
    if (it != pausedObject.end()) pausedObject.erase(it);
}

void BattleController::DropGonePausedObjects() {
    std::erase_if(pausedObject, [](const auto& entry) { return !entry; });
}

std::vector<IPause*> BattleController::PausedObjects() const {
    std::vector<IPause*> live;
    for (const auto& entry : pausedObject)
        if (IPause* object = entry.Get()) live.push_back(object);
    return live;
}

namespace {

void ListOnce(BattleController::ObjectList& list, const platform::Ref<platform::GameObject>& object) {
    if (object && std::ranges::find(list, object) == list.end()) list.push_back(object);
}

}  // namespace

void BattleController::AddUnit(BattleSide side, const platform::Ref<platform::GameObject>& unit) {
    ListOnce(UnitList(side), unit);
}

void BattleController::AddTower(BattleSide side, const platform::Ref<platform::GameObject>& tower) {
    ListOnce(TowerList(side), tower);
}

void BattleController::RemoveUnit(BattleSide side, const platform::Ref<platform::GameObject>& unit) {
    std::erase(UnitList(side), unit);
}

void BattleController::RemoveTower(BattleSide side, const platform::Ref<platform::GameObject>& tower) {
    std::erase(TowerList(side), tower);
}

std::shared_ptr<UnitCash> BattleController::FindUnitCash(BattleSide side, int32_t viewID) const {
    const UnitCashMap& records = UnitCashOf(side);
    auto found = records.find(viewID);
    return found != records.end() ? found->second : nullptr;
}

void BattleController::KeepUnitCash(BattleSide side, int32_t viewID, std::shared_ptr<UnitCash> record) {
    CashList(side)[viewID] = std::move(record);
}

void BattleController::DropUnitCash(BattleSide side, int32_t viewID) { CashList(side).erase(viewID); }

}  // namespace varnhold

// --- pause, disconnect and reconnect

namespace varnhold {

namespace {

// The other half of an ending seen from the opponent's side.
BattleEnding Opposite(BattleEnding theirs) {
    const EndingRule* rule = RuleOf(theirs);
    return rule != nullptr ? rule->opposite : BattleEnding::None;
}

// 0 stands for "no object or no view", and SendUnitIDs leaves such units out.
int32_t ViewIdOf(const platform::Ref<platform::GameObject>& object) {
    const auto* netView = object ? object->GetComponent<platform::NetworkView>() : nullptr;
    return netView != nullptr ? netView->ViewID() : 0;
}

}  // namespace

void BattleController::BindReceivers() {
    if (receiversBound) return;
    if (!view) view = GetComponent<platform::NetworkView>();
    if (!view) return;
    platform::RemoteMethodTable& methods = view->Methods();
    methods.Register(Names::GetEnemyUnitIDs, [this]() { GetEnemyUnitIDs(); });
    methods.Register(Names::SetEnemyUnitIDs, [this]() { SetEnemyUnitIDs(); });
    methods.Register(Names::SetEnemyUnitIDs, [this](int32_t id) { SetEnemyUnitIDs(id); });
    methods.Register(Names::SetEnemyUnitIDs, [this](std::vector<int32_t> ids) { SetEnemyUnitIDs(ids); });
    methods.Register(Names::RPCOnPauseEnemyUnit, [this]() { RPCOnPauseEnemyUnit(); });
    methods.Register(Names::RPCOnPauseEnemyUnit, [this](int32_t id) { RPCOnPauseEnemyUnit(id); });
    methods.Register(Names::RPCOnPauseEnemyUnit,
                     [this](std::vector<int32_t> ids) { RPCOnPauseEnemyUnit(ids); });
    methods.Register(Names::RPCEnemyBattleEnded, [this](int32_t how) { RPCEnemyBattleEnded(how); });
    methods.Register(Names::RPCEnemyTimeIsGone, [this]() { RPCEnemyTimeIsGone(); });
    receiversBound = true;
}

// Without a view the call is dropped silently.
void BattleController::Send(const char* method, std::vector<platform::RemoteArg> args) {
    if (view) view->Send(method, std::move(args));
}

bool BattleController::AgainstAPlayer() const { return gameBootstrap && gameBootstrap->isEnemyConnect(); }

bool BattleController::IsRoomBattle() const {
    const App* app = App::Instance(GetEngine());
    return app != nullptr && app->battleType() == BattleType::PvP;
}

// In a room battle `paused` is not read: either call flushes and disconnects, and the rejoin
// callbacks carry on from there. Other battle types are paused and resumed on this side alone.
void BattleController::OnApplicationPause(bool paused) {
    if (gameStage == GameStage::End) return;
    if (!IsRoomBattle()) return LocalApplicationPause(paused);
    // The opponent's mirror of our heartbeat stalls at once; the disconnection asks for the rejoin.
    platform::RoomClient& room = GetEngine().Room();
    // Whatever is still queued has to go out before the connection is closed.
    room.Flush();
    room.Disconnect();
}

void BattleController::LocalApplicationPause(bool paused) {
    if (paused) {
        // Leaving again during the return wait must cancel that wait, or the old routine would
        // unpause the battle while the player is away.
        StopCoroutine(resumeRoutine);
        PauseAll();
        pauseTime = GetEngine().Now();
        applicationPaused = true;
        return;
    }
    // A return without a recorded departure has nothing to resume.
    if (!applicationPaused) return;
    applicationPaused = false;
    // Absence is measured on the engine's clock from the moment of leaving. Only a longer one
    // loses; exactly disconnectTime still resumes.
    if ((GetEngine().Now() - pauseTime).TotalSeconds() > GameConstant::disconnectTime)
        return LoseDueToLeave();
    resumeRoutine = StartCoroutine(UnPause());
}

platform::Routine BattleController::UnPause() {
    const App* app = App::Instance(GetEngine());
    // A tutorial skips both the window and the wait and resumes at once.
    if (app == nullptr || app->battleType() != BattleType::Tutorial) {
        if (waitReconnectWindow) {
            waitReconnectWindow->Open();
            waitReconnectWindow->ReturnToBattle();
        }
        co_await platform::WaitForSeconds(WaitReconnectWindow::kSecondsToReturn);
        if (waitReconnectWindow) waitReconnectWindow->Close();
    }
    // The battle may have ended during the wait, and EndBattle's pause must then stay in force.
    if (gameStage == GameStage::End) co_return;
    UnPauseAll();
}

void BattleController::OnDisconnected(platform::DisconnectCause) {
    if (gameStage == GameStage::End || !IsRoomBattle()) return;
    // True means a rejoin has been started, not that it succeeded: OnJoinedRoom or
    // OnJoinRoomFailed continues from there. If it cannot even start, the battle is lost as if the
    // player had left.
    if (GetEngine().Room().ReconnectAndRejoin()) return;
    GetEngine().Log().Error("BattleController: the room cannot be rejoined");
    if (waitReconnectWindow) waitReconnectWindow->Close();
    LoseDueToLeave();
}

// The battle cannot go on without its room, so a refused rejoin counts as having left. Outside a
// running room battle the failure is none of this class's concern.
void BattleController::OnJoinRoomFailed(platform::RoomErrorCode, const std::string& message) {
    if (gameStage == GameStage::End || !IsRoomBattle()) return;
    GetEngine().Log().Info("Rejoin failed: " + message);
    if (waitReconnectWindow) waitReconnectWindow->Close();
    LoseDueToLeave();
}

void BattleController::OnJoinedRoom() {
    // Only a battle that met its opponent is rebuilt; the first join happens before the battle.
    if (gameStage == GameStage::End || !gameBootstrap || !gameBootstrap->isEnemyConnect()) return;
    GetEngine().Log().Info("Join");
    // Only the live lists are emptied. The records in selfUnitCash and enemyUnitCash stay, because
    // RebuildUnits works from them.
    selfUnits.clear();
    enemyUnits.clear();
    if (battleTimer) battleTimer->TimeSynchron();
    // Set before the request is sent, since AcceptUnitIDs drops an answer that arrives while this
    // is false.
    awaitingUnitIDs = true;
    Send(Names::GetEnemyUnitIDs);
}

// Runs on the side that stayed: its own units are the enemy units of the peer that asked.
void BattleController::GetEnemyUnitIDs() { SendUnitIDs(Names::SetEnemyUnitIDs, selfUnits); }

// Units without a view are left out, as the other side could not find them. Views 12, 0 and 15 go
// out as the list 12, 15; if nothing is left, the method is called without arguments.
void BattleController::SendUnitIDs(const char* method, const ObjectList& units) {
    std::vector<int32_t> ids;
    for (const auto& unit : units)
        if (const int32_t id = ViewIdOf(unit)) ids.push_back(id);
    if (ids.empty())
        Send(method);
    else
        Send(method, {std::move(ids)});
}

// Having no enemy units is still a valid answer: own units, towers and heartbeats have to be
// rebuilt all the same, only after a different delay.
void BattleController::SetEnemyUnitIDs() { AcceptUnitIDs({}, kRebuildWithoutIdsSeconds); }

void BattleController::SetEnemyUnitIDs(int32_t ID) { AcceptUnitIDs({ID}, kRebuildWithIdsSeconds); }

void BattleController::SetEnemyUnitIDs(const std::vector<int32_t>& IDs) {
    AcceptUnitIDs(IDs, kRebuildWithIdsSeconds);
}

void BattleController::AcceptUnitIDs(std::vector<int32_t> ids, float delay) {
    // Rebuilding rebinds every unit: only the answer to this side's own request may start it.
    if (!awaitingUnitIDs) {
        GetEngine().Log().Error("SetEnemyUnitIDs without a rejoin asking for it; dropped");
        return;
    }
    // Cleared at once, so a repeated answer is dropped and one request starts one rebuild at most.
    awaitingUnitIDs = false;
    StartCoroutine(Rebuild(std::move(ids), delay));
}

platform::Routine BattleController::Rebuild(std::vector<int32_t> ids, float delay) {
    co_await platform::WaitForSeconds(delay);
    if (gameStage == GameStage::End) co_return;
    RebuildUnits(ids);
    RestoreTargets();
    RebuildTowers();
    RestartHeartbeats();
    OnUnitsRebuilt.Raise(static_cast<int>(enemyUnits.size()));
}

void BattleController::RebuildUnits(const std::vector<int32_t>& ids) {
    if (unitFactory == nullptr) return;
    std::vector<int32_t> own;
    // The ids are copied before any reconnect, so the loop stays valid even if ReconnectSelf
    // changes selfUnitCash.
    for (const auto& [id, record] : selfUnitCash) own.push_back(id);
    for (int32_t id : own) unitFactory->ReconnectSelf(id);
    std::vector<int32_t> seen;
    for (int32_t id : ids) {
        // A repeated id would list one mirror twice.
        if (std::ranges::find(seen, id) != seen.end()) continue;
        seen.push_back(id);
        // An enemy unit with a kept record is reconnected from it; one without a record takes the
        // other route. With ids 7, 9, 7 and a record for 7 only, 7 goes to ReconnectEnemy, 9 to
        // ExeptionReconnectEnemy, and the second 7 is skipped.
        if (enemyUnitCash.contains(id))
            unitFactory->ReconnectEnemy(id);
        else
            unitFactory->ExeptionReconnectEnemy(id);
    }
}

void BattleController::RestoreTargets() {
    for (const auto& unit : selfUnits)
        if (auto* own = unit ? unit->GetComponent<IReconnectTarget>() : nullptr) own->ReconnectFindTarget();
}

void BattleController::RebuildTowers() {
    ObjectList towers = selfTowers;
    towers.insert(towers.end(), enemyTowers.begin(), enemyTowers.end());
    for (const auto& tower : towers) {
        auto* found = tower ? tower->GetComponent<IReconnectTarget>() : nullptr;
        if (found == nullptr) continue;
        found->ReconnectFindTarget();
        if (auto* pausable = tower->GetComponent<IPause>()) pausable->Pause();
    }
}

// Finds both heartbeat triggers through their view ids and ties them to this controller again. A
// missing one is logged and skipped, so the other still restarts.
void BattleController::RestartHeartbeats() {
    if (!gameBootstrap) return;
    platform::Engine& engine = GetEngine();
    DisconnectPlayerTrigger* opponent = nullptr;
    for (int32_t id : {gameBootstrap->selfDisconnectTriggerID(), gameBootstrap->enemyDisconnectTriggerID()}) {
        const platform::RoomView* found = engine.Room().FindView(id);
        platform::GameObject* object = found ? engine.ObjectFromHandle(found->ObjectHandle()) : nullptr;
        auto* trigger = object ? object->GetComponent<DisconnectPlayerTrigger>() : nullptr;
        if (trigger == nullptr) {
            engine.Log().Error(fmt::format("BattleController: no heartbeat with view {} to restart", id));
            continue;
        }
        trigger->Initialize(this, waitReconnectWindow.Get());
        if (!found->IsMine()) opponent = trigger;
    }
    // Started after the loop, once both triggers have been initialized, and run on the opponent's
    // trigger, so the routine belongs to that object and not to this controller.
    if (opponent != nullptr) opponent->StartCoroutine(opponent->UnPause());
}

// Reports which of the opponent's units exist here; the opponent then removes its own units that
// are not on the list.
void BattleController::GetOnPauseData() { SendUnitIDs(Names::RPCOnPauseEnemyUnit, enemyUnits); }

// The sender has no mirrors at all, so every unit of ours is removed.
void BattleController::RPCOnPauseEnemyUnit() { RemoveUnitsNotIn({}); }

void BattleController::RPCOnPauseEnemyUnit(int32_t ID) { RemoveUnitsNotIn({ID}); }

void BattleController::RPCOnPauseEnemyUnit(const std::vector<int32_t>& IDs) { RemoveUnitsNotIn(IDs); }

void BattleController::RemoveUnitsNotIn(const std::vector<int32_t>& ids) {
    // The ids name the sender's mirrors, i.e. units of ours; any other id means a damaged call, which
    // must not cost this side its units.
    std::vector<int32_t> own;
    for (const auto& unit : selfUnits) own.push_back(ViewIdOf(unit));
    for (int32_t id : ids)
        if (std::ranges::find(own, id) == own.end()) {
            GetEngine().Log().Error(
                fmt::format("RPCOnPauseEnemyUnit names view {}, not a unit of ours; dropped", id));
            return;
        }
    platform::RoomClient& room = GetEngine().Room();
    const ObjectList units = selfUnits;
    for (const auto& unit : units) {
        const int32_t id = ViewIdOf(unit);
        if (std::ranges::find(ids, id) != ids.end()) continue;
        RemoveUnit(BattleSide::Self, unit);
        if (platform::RoomView* found = room.FindView(id))
            room.Destroy(*found);
        else if (unit)
            GetEngine().Destroy(unit.Get());
    }
}

void BattleController::TellOpponentTheEnding(BattleEnding how) {
    // Only a real opponent shares this battle; a room battle against the bot keeps its ending.
    if (!AgainstAPlayer()) return;
    Send(Names::RPCEnemyBattleEnded, {static_cast<int32_t>(how)});
    GetEngine().Room().Flush();
}

void BattleController::RPCEnemyBattleEnded(int32_t how) {
    const BattleEnding mine = Opposite(static_cast<BattleEnding>(how));
    // An unknown value has no rule, hence no opposite.
    if (mine == BattleEnding::None || !AgainstAPlayer()) {
        GetEngine().Log().Error(fmt::format("RPCEnemyBattleEnded with ending {} dropped", how));
        return;
    }
    if (gameStage == GameStage::End) return;
    if (waitReconnectWindow) waitReconnectWindow->Close();
    // The opponent's clock ran out: the same rule on the same castles, so a tie is lost by both.
    if (mine == BattleEnding::TimeIsGoneWin || mine == BattleEnding::TimeIsGoneLose)
        return BattleTimeIsGone();
    End(mine);
}

void BattleController::RPCEnemyTimeIsGone() {
    if (!AgainstAPlayer() || enemyClockRanOut) {
        GetEngine().Log().Error(fmt::format("RPCEnemyTimeIsGone {}; dropped",
                                            enemyClockRanOut ? "repeated" : "without an opponent"));
        return;
    }
    // After an ending (a castle fell first) there is nothing left to decide.
    if (gameStage == GameStage::End) return;
    enemyClockRanOut = true;
    if (ownClockRanOut) return DecideOnTime();
    // The battle's time is over: a clock that lags behind (a stall holds one side's clock longer) stops
    // now, so that the other side does not stand frozen under its hits.
    BattleClockRanOut();
}

}  // namespace varnhold
