#pragma once
// Why the connection to the room service ended, as reported to the disconnection callback.
#include <cstdint>
#include <string_view>

namespace varnhold::platform {

enum class DisconnectCause : uint8_t {
    None,
    ClientDisconnect,  // this client asked for it
    ClientTimeout,     // the server stopped answering (resends ran out)
    ServerTimeout,     // the server stopped hearing from us
    ServerDisconnect,  // the server closed the connection
    ConnectFailed,     // the connection never came up
};

constexpr std::string_view DisconnectCauseName(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::None:
            return "None";
        case DisconnectCause::ClientDisconnect:
            return "ClientDisconnect";
        case DisconnectCause::ClientTimeout:
            return "ClientTimeout";
        case DisconnectCause::ServerTimeout:
            return "ServerTimeout";
        case DisconnectCause::ServerDisconnect:
            return "ServerDisconnect";
        case DisconnectCause::ConnectFailed:
            return "ConnectFailed";
    }
    return "?";
}

}  // namespace varnhold::platform
