#include "battle/BattleController.h"

#include <algorithm>
#include <cmath>

#include "account/GameConstant.h"
#include "account/PlayerAccount.h"
#include "battle/Castle.h"
#include "battle/LoseWindow.h"
#include "battle/NextLevelWindow.h"
#include "battle/WinWindow.h"
#include "menu/App.h"
#include "platform/core/Engine.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomClient.h"

namespace varnhold {

void BattleController::Initialize(UnitFactory* factory) {
    unitFactory = factory;
    view = GetComponent<platform::NetworkView>();
}

platform::NetworkView* BattleController::View() const { return view.Get(); }

void BattleController::ObjectSpawned() {
    if (SpawnEvent.Count() > 0) SpawnEvent.Raise();
}

bool BattleController::HealthFraction(const platform::Ref<platform::GameObject>& castleObject,
                                      double& fraction) {
    if (!castleObject) return false;
    const Castle* castle = castleObject->GetComponent<Castle>();
    if (castle == nullptr || castle->maxHP() == 0) return false;
    fraction = static_cast<double>(castle->HP()) / static_cast<double>(castle->maxHP());
    return true;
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
    if (enemy < own)
        TimeIsGoneWin();
    else
        TimeIsGoneLose();
}

void BattleController::TimeIsGoneWin() {
    if (AlreadyEnded("TimeIsGoneWin")) return;
    OpenWinWindow(GameConstant::winTimeIsGoneCoin, GameConstant::winTimeIsGonePremiumCoin);
    EndBattle();
    AccrualAwards(GameConstant::winTimeIsGoneCoin, GameConstant::winTimeIsGonePremiumCoin);
    RecordResult(true);
}

void BattleController::TimeIsGoneLose() {
    if (AlreadyEnded("TimeIsGoneLose")) return;
    OpenLoseWindow();
    EndBattle();
    AccrualAwards(GameConstant::loseCoin, GameConstant::losePremiumCoin);
    RecordResult(false);
}

void BattleController::CastleDestroyWin() {
    if (AlreadyEnded("CastleDestroyWin")) return;
    OpenWinWindow(GameConstant::winCastleDestroyCoin, GameConstant::winCastleDestroyPremiumCoin);
    EndBattle();
    AccrualAwards(GameConstant::winCastleDestroyCoin, GameConstant::winCastleDestroyPremiumCoin);
    RecordResult(true);
}

void BattleController::CastleDestrouLose() {
    if (AlreadyEnded("CastleDestrouLose")) return;
    OpenLoseWindow();
    EndBattle();
    AccrualAwards(GameConstant::loseCoin, GameConstant::losePremiumCoin);
    RecordResult(false);
}

void BattleController::WinDoeToLeave() {
    if (AlreadyEnded("WinDoeToLeave")) return;
    OpenWinWindow(GameConstant::winDoeToLeavCoin, GameConstant::winDoeToLeavPremiumCoin);
    EndBattle();
    AccrualAwards(GameConstant::winDoeToLeavCoin, GameConstant::winDoeToLeavPremiumCoin);
    RecordResult(true);
}

void BattleController::LoseDueToLeave() {
    if (AlreadyEnded("LoseDueToLeave")) return;
    GetEngine().Log().Info("tut");
    OpenLoseWindow();
    EndBattle();
    AccrualAwards(GameConstant::loseCoin, GameConstant::losePremiumCoin);
    RecordResult(false);
}

// One battle has one ending: a late second one (a castle falling after the clock ran out, a peer leaving
// after the end) would pay the reward again and overwrite the result.
bool BattleController::AlreadyEnded(const char* ending) {
    if (gameStage != GameStage::End) return false;
    GetEngine().Log().Info(std::string(ending) + " ignored: the battle has already ended");
    return true;
}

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

void BattleController::EndBattle() {
    OnBatleEndet.Raise();
    gameStage = GameStage::End;
    PauseAll();
    platform::RoomClient& room = GetEngine().Room();
    if (room.InRoom()) room.LeaveRoom();
}

PlayerAccount* BattleController::Account() const {
    App* app = App::Instance(GetEngine());
    return app != nullptr && app->HasAccount() ? &app->PlayerAccount() : nullptr;
}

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
    winner = won;
    if (PlayerAccount* account = Account()) account->SetBattleResult(winner);
}

void BattleController::SetLevelUp(std::shared_ptr<PlayerBaseData> base, bool lvlUp) {
    currentBase = std::move(base);
    isLvlUp = lvlUp;
}

void BattleController::CheckLevelUp() {
    if (!isLvlUp) return;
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
    std::vector<IPause*> snapshot = pausedObject;
    for (IPause* entry : snapshot) entry->Pause();
}

void BattleController::UnPauseAll() {
    std::vector<IPause*> snapshot = pausedObject;
    for (IPause* entry : snapshot) entry->UnPause();
}

void BattleController::AddPausedObject(IPause* object) {
    if (object != nullptr) pausedObject.push_back(object);
}

void BattleController::RemovePausedObject(IPause* object) {
    auto it = std::find(pausedObject.begin(), pausedObject.end(), object);
    if (it != pausedObject.end()) pausedObject.erase(it);
}

}  // namespace varnhold
