#pragma once
// A remote call as it travels: the view it is addressed to, the method name, its arguments and who sent it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/room/RemoteArg.h"

namespace varnhold::platform {

struct RemoteCall {
    int32_t viewId = 0;
    std::string method;
    std::vector<RemoteArg> args;
    // Stamped by whoever delivers the call; a receiver never trusts the sender's own claim.
    int32_t senderActor = 0;
};

}  // namespace varnhold::platform
