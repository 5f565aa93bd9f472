#pragma once
// Announces a new castle to the other peer, which builds its mirror from the message.
#include <cstdint>
#include <string>

#include "platform/math/Vector3.h"

namespace varnhold {

class ISendMessageSpawnCastle {
public:
    virtual ~ISendMessageSpawnCastle() = default;
    virtual void SendMessageSpawnEnemyCastle(int32_t viewID, const std::string& castleName,
                                             platform::Vector3 spawnPosition, int32_t lvl) = 0;
};

}  // namespace varnhold
