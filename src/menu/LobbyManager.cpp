/*
 * Leads from the player's search to a loaded battle scene. JoinRoom makes sure the account is
 * filled, then either starts a local battle after a delay or, with roomMatchmaking set, looks for
 * a room by base level. Failed joins come back through OnJoinRandomFailed, which tries nearby
 * levels and finally creates a room. That room ends in a PvP battle when a second player enters,
 * or in a PvE battle when FindEnemy runs out of time. StopSearch cancels whichever coroutine is
 * pending.
 */
#include "menu/LobbyManager.h"

#include "account/EnergyController.h"
#include "account/PlayerAccount.h"
#include "menu/App.h"
#include "menu/Bootstrap.h"
#include "menu/GameSceneIds.h"
#include "menu/WarWindow.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"

namespace varnhold {

void LobbyManager::Start() {
    platform::RoomClient& room = GetEngine().Room();
    if (room.IsConnected()) return;
    room.SetAutomaticallySyncScene(true);
    room.SetGameVersion(kGameVersion);
    room.SetResendLimit(kResendLimit);
    room.ConnectUsingSettings(serverSettings);
    connectedToMaster = false;
}

void LobbyManager::OnEnable() { GetEngine().Room().AddCallbackTarget(this); }

void LobbyManager::OnDisable() { GetEngine().Room().RemoveCallbackTarget(this); }

void LobbyManager::OnApplicationPause(bool paused) {
    if (paused) GetEngine().Room().Disconnect();
}

void LobbyManager::OnConnectedToMaster() {
    connectedToMaster = true;
    if (!searchEnemy) return;
    if (warWindow) warWindow->StartSearchRoom();
    // Cleared so that a later reconnect does not start the same search again.
    searchEnemy = false;
}

void LobbyManager::JoinRoom() {
    App* app = App::Instance(GetEngine());
    if (app) app->lvlUp = false;
    if (!connectedToMaster || !app || !app->HasAccount()) return;
    PlayerAccount& account = app->PlayerAccount();
    platform::LogSink& log = GetEngine().Log();
    // Asking also writes the key, so this is called once, after the guards above: a try without a
    // connection does not use up the first game.
    const bool firstGame = IsFirstGame();
    log.Info(firstGame ? "is first time " : "!is first time ");
    // What the player bought, learned and won since the menu filled the account is kept; only an account
    // that was never filled starts from its layout.
    const bool filled = account.isInitialize || (firstGame ? InitializeAccount(account.NewPlayer(), true)
                                                           : InitializeAccount(account._NewPlayer(), false));
    if (!filled) return;  // the reason is in the log; the search window stays open
    if (roomMatchmaking) {
        joinStage = 0;
        findEnemyTimer = 0;
        JoinRoomFromLvl(0);
        return;
    }
    // Replaces a start that is still waiting, so two requests in a row load the battle once.
    StopCoroutine(delayedStart);
    delayedStart = StartCoroutine(DelayedStart(firstGame ? BattleType::Tutorial : BattleType::PvE));
}

bool LobbyManager::IsFirstGame() {
    platform::PlayerPrefs& prefs = GetEngine().Prefs();
    if (prefs.HasKey(kFirstGameKey)) return false;
    prefs.SetInt(kFirstGameKey, 1);
    prefs.Save();  // once per installation: a later crash must not replay the first game
    return true;
}

void LobbyManager::StopSearch() {
    StopCoroutine(findEnemy);
    findEnemy = {};
    // Closing the search window cancels a battle that is still waiting to start.
    StopCoroutine(delayedStart);
    delayedStart = {};
    platform::RoomClient& room = GetEngine().Room();
    if (room.InRoom()) room.LeaveRoom();
}

// Looks for a room whose level equals the own base level plus the offset: base level 5 with offset
// -2 asks for level 3.
void LobbyManager::JoinRoomFromLvl(int32_t offset) {
    platform::RoomProperties expected;
    expected.emplace(kLevelProperty, platform::RemoteArg(BaseLvl() + offset));
    GetEngine().Room().JoinRandomRoom(expected, kRoomPlayers);
}

void LobbyManager::OnJoinRandomFailed(platform::RoomErrorCode, const std::string& message) {
    if (message != kNoMatchFound) return;
    // joinStage counts the failures since JoinRoom tried offset 0. At base level 5 the search asks
    // for 5, 6, 4, 7 and 3, and the fifth failure creates an own room at level 5. The counter is
    // then 5, so a further failure does nothing.
    switch (joinStage++) {
        case 0:
            JoinRoomFromLvl(1);
            break;
        case 1:
            JoinRoomFromLvl(-1);
            break;
        case 2:
            JoinRoomFromLvl(2);
            break;
        case 3:
            JoinRoomFromLvl(-2);
            break;
        case 4:
            CreateRoom();
            break;
        default:
            break;
    }
}

void LobbyManager::CreateRoom() {
    platform::RoomOptions options;
    options.customRoomPropertiesForLobby = {kLevelProperty};
    // Stored under the same key JoinRoomFromLvl filters by, which is how another device's search
    // matches this room.
    options.customRoomProperties.emplace(kLevelProperty, platform::RemoteArg(BaseLvl()));
    options.cleanupCacheOnLeave = false;
    options.maxPlayers = kRoomPlayers;
    options.playerTtlMs = kPlayerTtlMs;
    GetEngine().Room().CreateRoom("", options);
    findEnemyTimer = 0;
    StopCoroutine(findEnemy);
    findEnemy = StartCoroutine(FindEnemy());
}

void LobbyManager::OnCreatedRoom() {}

// The room's creator starts the battle when the second player enters; the one who joined follows its scene
// load and fights the same room battle, paying the same price.
void LobbyManager::OnJoinedRoom() {
    platform::RoomClient& room = GetEngine().Room();
    // The master client is turned away here because it pays in OnPlayerEnteredRoom; otherwise it
    // could be charged in both places.
    if (room.IsMasterClient() || room.RoomPlayerCount() != kRoomPlayers) return;
    SpendBattleEnergy();
    SetBattleType(BattleType::PvP);
}

void LobbyManager::OnPlayerEnteredRoom(const platform::RoomPlayer&) {
    platform::RoomClient& room = GetEngine().Room();
    if (room.RoomPlayerCount() != kRoomPlayers) return;
    // The countdown has to end first, or its timeout would leave the full room and load a PvE
    // battle.
    StopCoroutine(findEnemy);
    findEnemy = {};
    SpendBattleEnergy();
    room.SetRoomVisible(false);
    room.LoadLevel(GameSceneIds::kBattleName);
    SetBattleType(BattleType::PvP);
}

// Counts whole seconds spent waiting in the own room. With timeOutFindEnemy at 10, the first nine
// ticks loop and the tenth leaves the room and starts a PvE battle at the same energy price.
platform::Routine LobbyManager::FindEnemy() {
    for (;;) {
        co_await platform::WaitForSeconds(1.0);
        ++findEnemyTimer;
        if (findEnemyTimer < timeOutFindEnemy) continue;
        GetEngine().Room().LeaveRoom();
        SetBattleType(BattleType::PvE);
        SpendBattleEnergy();
        GetEngine().Scenes().LoadScene(GameSceneIds::kBattleName);
        co_return;
    }
}

platform::Routine LobbyManager::DelayedStart(BattleType type) {
    co_await platform::WaitForSeconds(kStartDelaySeconds);
    // Set only after the delay, so a start cancelled by StopSearch leaves the App's battle type as
    // it was.
    SetBattleType(type);
    GetEngine().Scenes().LoadScene(GameSceneIds::kBattleName);
}

// Gives 0 while there is no App, account or current base, so room searches then go by level 0.
int32_t LobbyManager::BaseLvl() const {
    App* app = App::Instance(GetEngine());
    const PlayerBaseData* base = app && app->HasAccount() ? app->PlayerAccount().GetCurrentBase() : nullptr;
    return base ? base->baseLvl : 0;
}

// A false result makes JoinRoom stop before any room request or delayed start.
bool LobbyManager::InitializeAccount(const AccountDictionary& layout, bool newPlayer) {
    if (!bootstrap) {
        GetEngine().Log().Error("LobbyManager: no set-up object to fill the account; no battle starts");
        return false;
    }
    return bootstrap->PlayerAccountInit(layout, newPlayer);
}

void LobbyManager::SpendBattleEnergy() {
    if (bootstrap && bootstrap->energyController)
        bootstrap->energyController->SubtractEnergy(energyBattlePrice);
}

void LobbyManager::SetBattleType(BattleType type) {
    if (App* app = App::Instance(GetEngine())) app->_battleType = type;
}

}  // namespace varnhold
