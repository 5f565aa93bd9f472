#pragma once
// The battle's remote calls by name: every receiver registers and every sender sends through these, so a
// name is written once and both peers always agree on it.
namespace varnhold {

struct RemoteCallNames {
    // Set-up handshake.
    static constexpr const char* EnemyConnect = "EnemyConnect";
    static constexpr const char* SetEnemyName = "SetEnemyName";
    static constexpr const char* InitEnemyDisconnectRrigger = "InitEnemyDisconnectRrigger";

    // Spawns and destructions, through the message intercepter.
    static constexpr const char* SpawnEnemyCastle = "SpawnEnemyCastle";
    static constexpr const char* SpawnEnemyTower = "SpawnEnemyTower";
    static constexpr const char* SpawnEnemyUnit = "SpawnEnemyUnit";
    static constexpr const char* RPCDestroyTower = "RPCDestroyTower";
    static constexpr const char* RPCDestroyUnit = "RPCDestroyUnit";
    static constexpr const char* RPCEnemySkillInitialize = "RPCEnemySkillInitialize";

    // Tower placement.
    static constexpr const char* EnemyMovingTower = "EnemyMovingTower";

    // Castle and mana.
    static constexpr const char* RPCGetDamage = "RPCGetDamage";
    static constexpr const char* RPCGetParameters = "RPCGetParameters";
    static constexpr const char* RPCSetParameters = "RPCSetParameters";
    static constexpr const char* RPCManaChange = "RPCManaChange";

    // Battle clock.
    static constexpr const char* StartTimerSynchron = "StartTimerSynchron";
    static constexpr const char* GetTime = "GetTime";
    static constexpr const char* SetTime = "SetTime";

    // Reconnection.
    static constexpr const char* GetEnemyUnitIDs = "GetEnemyUnitIDs";
    static constexpr const char* SetEnemyUnitIDs = "SetEnemyUnitIDs";
    static constexpr const char* RPCOnPauseEnemyUnit = "RPCOnPauseEnemyUnit";
    // The end of a battle against another player: the ending as its sender saw it.
    static constexpr const char* RPCEnemyBattleEnded = "RPCEnemyBattleEnded";
    // The sender's battle clock ran out; sent after every hit it dealt, which therefore arrived first.
    static constexpr const char* RPCEnemyTimeIsGone = "RPCEnemyTimeIsGone";

    // Targets, shots and unit state.
    static constexpr const char* RPCFindTarget = "RPCFindTarget";
    static constexpr const char* RPCSpawnShell = "RPCSpawnShell";
    static constexpr const char* RPCClearTarget = "RPCClearTarget";
    static constexpr const char* RPCAttack = "RPCAttack";
    static constexpr const char* RpcGetDamage = "RpcGetDamage";
    static constexpr const char* GetInitializeData = "GetInitializeData";
    static constexpr const char* SetInitializeData = "SetInitializeData";
};

}  // namespace varnhold
