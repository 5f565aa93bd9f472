#pragma once
// Starts battles from the menu: a local battle three seconds after play (the very first game, then PvE
// battles), and beside it the room matchmaking by base level, driven by the room service's callbacks.
#include <cstdint>
#include <string>

#include "account/AccountDictionary.h"
#include "account/BattleType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/room/IRoomCallbacks.h"
#include "platform/room/ServerSettings.h"

namespace varnhold {

class Bootstrap;
class WarWindow;

class LobbyManager : public platform::Behaviour, public platform::IRoomCallbacks {
public:
    static constexpr const char* kFirstGameKey = "IsFirstGame";
    static constexpr const char* kLevelProperty = "Lvl";
    static constexpr const char* kGameVersion = "1";
    static constexpr int32_t kResendLimit = 10;
    static constexpr int32_t kRoomPlayers = 2;
    static constexpr int32_t kPlayerTtlMs = 30000;
    static constexpr double kStartDelaySeconds = 3.0;
    static constexpr const char* kNoMatchFound = "No match found";

    // Seconds a created room waits for an opponent before a PvE battle starts instead.
    int32_t timeOutFindEnemy = 30;
    platform::Ref<WarWindow> warWindow;
    // Fills the account and holds the energy controller that battles are paid from.
    platform::Ref<Bootstrap> bootstrap;
    // Where the room service is; configuration, not code.
    platform::ServerSettings serverSettings;
    std::string PlayerNickName;
    int32_t energyBattlePrice = 1;
    int32_t joinStage = 0;
    int32_t findEnemyTimer = 0;
    bool connectedToMaster = true;
    platform::RoutineHandle findEnemy;
    bool searchEnemy = false;
    // Set when the program was started with a message server: play then looks for an opponent through the
    // room matchmaking ladder instead of starting a local battle.
    bool roomMatchmaking = false;

    // The play button's battle start: a fresh account from its start layout, then the battle after 3 s.
    void JoinRoom();
    // True exactly once on a device: the first call writes the key.
    bool IsFirstGame();
    // Stops the search (and a battle start still waiting) and leaves the room.
    void StopSearch();

    // The matchmaking ladder: a room of the base's level plus `offset`, for two.
    void JoinRoomFromLvl(int32_t offset);
    void CreateRoom();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    void OnConnectedToMaster() override;
    void OnCreatedRoom() override;
    void OnJoinedRoom() override;
    void OnJoinRandomFailed(platform::RoomErrorCode code, const std::string& message) override;
    void OnPlayerEnteredRoom(const platform::RoomPlayer& player) override;

private:
    int32_t BaseLvl() const;
    bool InitializeAccount(const AccountDictionary& layout, bool newPlayer);
    void SpendBattleEnergy();
    void SetBattleType(BattleType type);
    platform::Routine DelayedStart(BattleType type);
    platform::Routine FindEnemy();

    platform::RoutineHandle delayedStart;
};

}  // namespace varnhold
