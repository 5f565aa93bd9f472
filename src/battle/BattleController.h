#pragma once
// Owns a running battle's state: its stage, the towers and units of both sides, everything that pauses,
// the unit caches for reconnecting, and every way the battle can end with its reward.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/BattleSide.h"
#include "battle/GameStage.h"
#include "battle/IEnemyConnection.h"
#include "battle/IPause.h"
#include "battle/IUnitReconnector.h"
#include "battle/UnitCash.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/events/Event.h"
#include "platform/room/IRoomCallbacks.h"
#include "platform/room/RemoteArg.h"
#include "platform/time/DateTime.h"

namespace varnhold {

namespace platform {
class NetworkView;
}
class BattleTimer;
class LoseWindow;
class NextLevelWindow;
class PlayerAccount;
class PlayerBaseData;
class WaitReconnectWindow;
class WinWindow;

// How a battle ended, from the local player's side.
enum class BattleEnding {
    None,
    TimeIsGoneWin,
    TimeIsGoneLose,
    CastleDestroyWin,
    CastleDestrouLose,
    WinDoeToLeave,
    LoseDueToLeave
};

class BattleController : public platform::Behaviour, public platform::IRoomCallbacks {
public:
    // Seconds between the unit ids' arrival and the rebuild, without and with ids.
    static constexpr float kRebuildWithoutIdsSeconds = 0.5f;
    static constexpr float kRebuildWithIdsSeconds = 1.0f;
    // Seconds of game time a side whose clock ran out waits for the opponent's word that its clock ran out
    // too, before it decides on what it has: a round trip and a short stall of the opponent fit in it, and
    // it ends well before the twenty seconds after which an absent opponent loses by leave.
    static constexpr float kEnemyClockWaitSeconds = 10.0f;

    using ObjectList = std::vector<platform::Ref<platform::GameObject>>;
    // Keyed by view id; ordered so that rebuilding walks the units the same way on every run.
    using UnitCashMap = std::map<int32_t, std::shared_ptr<UnitCash>>;

    // --- scene references
    platform::Ref<WinWindow> winWindow;
    platform::Ref<LoseWindow> loseWindow;
    platform::Ref<NextLevelWindow> lvlUpWindow;
    platform::Ref<WaitReconnectWindow> waitReconnectWindow;
    platform::InterfaceRef<IEnemyConnection> gameBootstrap;
    platform::Ref<BattleTimer> battleTimer;

    // --- battle state
    GameStage gameStage = GameStage::Start;
    // Set by the castle factory.
    platform::Ref<platform::GameObject> selfCastle;
    platform::Ref<platform::GameObject> enemyCastle;
    // Raised when the player (never the bot or a mirror) creates a tower or a unit.
    platform::EventHandler SpawnEvent;
    platform::EventHandler OnBatleEndet;
    // Raised when a rejoin's rebuild is done, with the number of the opponent's units it listed again.
    platform::Event<int> OnUnitsRebuilt;
    // No rule reads these two; kept for the reconnect logic.
    int32_t pauseTimerCount = 300;
    bool isEnemyPaused = false;

    void Initialize(IUnitReconnector* unitFactory);
    // The controller's own room view, found by Initialize; null before.
    platform::NetworkView* View() const;

    // Called by the tower and unit factories after the player creates something.
    void ObjectSpawned();
    // The battle clock ran out. Against another player this side stops dealing damage, tells the opponent
    // and decides on time once the opponent's clock has run out too, so that both decide on the same
    // castles; any other battle is decided at once.
    void BattleClockRanOut();
    // Decides on time: the side with the larger remaining HP fraction wins; equal fractions lose.
    void BattleTimeIsGone();
    // True from this side's time-out in a battle against another player: it deals no more damage.
    bool SideStopped() const { return ownClockRanOut; }

    // The six endings: window, end of battle, reward, result.
    void TimeIsGoneWin();
    void TimeIsGoneLose();
    void CastleDestroyWin();
    void CastleDestrouLose();
    void WinDoeToLeave();
    void LoseDueToLeave();

    // Called by the result windows; shows the level-up notice when a level-up was recorded.
    void CheckLevelUp();
    // Nothing in a battle records a level-up; whoever decides one hands in the base it happened to.
    void SetLevelUp(std::shared_ptr<PlayerBaseData> base, bool lvlUp);

    // Pause or resume every pausable object, in list order.
    void PauseAll();
    void UnPauseAll();
    void TutorialPause() { PauseAll(); }
    void TutorialUnPause() { UnPauseAll(); }
    // Lists a pausable scene object; anything else cannot be followed by handle and is refused.
    void AddPausedObject(IPause* object);
    // Removes one entry; unknown entries are ignored.
    void RemovePausedObject(IPause* object);
    // The entries whose objects still exist, in list order (a copy, for tests and tools).
    std::vector<IPause*> PausedObjects() const;

    // --- the live towers and units of each side, and the units' records for reconnecting.
    // Every change goes through these: an object is listed once, and removing never destroys it.
    const ObjectList& Units(BattleSide side) const {
        return side == BattleSide::Self ? selfUnits : enemyUnits;
    }
    const ObjectList& Towers(BattleSide side) const {
        return side == BattleSide::Self ? selfTowers : enemyTowers;
    }
    void AddUnit(BattleSide side, const platform::Ref<platform::GameObject>& unit);
    void AddTower(BattleSide side, const platform::Ref<platform::GameObject>& tower);
    void RemoveUnit(BattleSide side, const platform::Ref<platform::GameObject>& unit);
    void RemoveTower(BattleSide side, const platform::Ref<platform::GameObject>& tower);
    const UnitCashMap& UnitCashOf(BattleSide side) const {
        return side == BattleSide::Self ? selfUnitCash : enemyUnitCash;
    }
    // The record of a unit by view id; null when there is none.
    std::shared_ptr<UnitCash> FindUnitCash(BattleSide side, int32_t viewID) const;
    void KeepUnitCash(BattleSide side, int32_t viewID, std::shared_ptr<UnitCash> record);
    void DropUnitCash(BattleSide side, int32_t viewID);

    // --- pause, disconnect and reconnect
    void OnApplicationPause(bool paused) override;
    // The local battle's return: the waiting window's countdown (none in the tutorial), then everything
    // resumes.
    platform::Routine UnPause();
    void OnDisconnected(platform::DisconnectCause cause) override;
    void OnJoinRoomFailed(platform::RoomErrorCode code, const std::string& message) override;
    void OnJoinedRoom() override;
    // Remote-call receivers of the unit id exchange after a rejoin.
    void GetEnemyUnitIDs();
    void SetEnemyUnitIDs();
    void SetEnemyUnitIDs(int32_t ID);
    void SetEnemyUnitIDs(const std::vector<int32_t>& IDs);
    // Tells the opponent which of its units this side mirrors; it removes the others.
    void GetOnPauseData();
    void RPCOnPauseEnemyUnit();
    void RPCOnPauseEnemyUnit(int32_t ID);
    void RPCOnPauseEnemyUnit(const std::vector<int32_t>& IDs);
    // The opponent's battle ended with `ending` (from its side): this side takes the other half of it; an
    // ending on time is decided here by the same rule.
    void RPCEnemyBattleEnded(int32_t ending);
    // The opponent's clock ran out, after every hit it dealt: this side's clock is out too, and the battle is
    // decided once this side has sent the same word.
    void RPCEnemyTimeIsGone();

    BattleEnding ending() const { return endedWith; }
    int32_t receivedCoins() const { return coinsReceived; }
    int32_t receivedGems() const { return gemsReceived; }
    bool isWinner() const { return winner; }

    void Awake() override;
    void OnDestroy() override;

private:
    void DropGonePausedObjects();
    void BindReceivers();
    // One ending by its rule; a second ending of the same battle is ignored.
    void End(BattleEnding how);
    void EndBattle(BattleEnding how);
    void TellOpponentTheEnding(BattleEnding how);
    bool IsRoomBattle() const;
    // A room battle whose handshake met the other player (not the bot).
    bool AgainstAPlayer() const;
    platform::Routine AwaitEnemyClock();
    void DecideOnTime();
    void LocalApplicationPause(bool paused);
    void SendUnitIDs(const char* method, const ObjectList& units);
    void AcceptUnitIDs(std::vector<int32_t> ids, float delay);
    platform::Routine Rebuild(std::vector<int32_t> ids, float delay);
    void RebuildUnits(const std::vector<int32_t>& ids);
    void RestoreTargets();
    void RebuildTowers();
    void RestartHeartbeats();
    void RemoveUnitsNotIn(const std::vector<int32_t>& ids);
    void Send(const char* method, std::vector<platform::RemoteArg> args = {});
    void AccrualAwards(int coin, int gem);
    void SetupLevel(int) {}
    // Records the result of the newest battle entry in the account.
    void RecordResult(bool won);
    bool AlreadyEnded(const char* ending);
    void OpenWinWindow(int coin, int gems);
    void OpenLoseWindow();
    PlayerAccount* Account() const;
    // HP / maxHP of a castle object; nothing when it has no castle.
    static bool HealthFraction(const platform::Ref<platform::GameObject>& castle, double& fraction);

    ObjectList& UnitList(BattleSide side) { return side == BattleSide::Self ? selfUnits : enemyUnits; }
    ObjectList& TowerList(BattleSide side) { return side == BattleSide::Self ? selfTowers : enemyTowers; }
    UnitCashMap& CashList(BattleSide side) { return side == BattleSide::Self ? selfUnitCash : enemyUnitCash; }

    // Live towers and units of each side; the bot's count as the enemy's.
    ObjectList selfTowers;
    ObjectList enemyTowers;
    ObjectList selfUnits;
    ObjectList enemyUnits;
    // Everything that stops when the battle pauses or ends. Each entry adds itself when it starts and
    // removes itself before it goes away; held by handle, an entry whose object is gone is never called.
    std::vector<platform::InterfaceRef<IPause>> pausedObject;
    UnitCashMap selfUnitCash;
    UnitCashMap enemyUnitCash;

    platform::Ref<platform::NetworkView> view;
    IUnitReconnector* unitFactory = nullptr;
    std::shared_ptr<PlayerBaseData> currentBase;
    bool isLvlUp = false;
    platform::DateTime pauseTime;
    bool applicationPaused = false;
    platform::RoutineHandle resumeRoutine;
    // Set from the rejoin's request until its answer; answers nobody asked for are refused.
    bool awaitingUnitIDs = false;
    bool receiversBound = false;
    BattleEnding endedWith = BattleEnding::None;
    // The two clocks of a battle against another player.
    bool ownClockRanOut = false;
    bool enemyClockRanOut = false;
    int32_t coinsReceived = 0;
    int32_t gemsReceived = 0;
    bool winner = false;
};

}  // namespace varnhold
