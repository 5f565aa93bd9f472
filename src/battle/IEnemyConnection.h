#pragma once
// What the battle controller asks of the room handshake: whether the opponent is known, and the view ids of
// the two heartbeat objects.
#include <cstdint>

namespace varnhold {

class IEnemyConnection {
public:
    virtual ~IEnemyConnection() = default;
    virtual bool isEnemyConnect() const = 0;
    virtual int32_t selfDisconnectTriggerID() const = 0;
    virtual int32_t enemyDisconnectTriggerID() const = 0;
};

}  // namespace varnhold
