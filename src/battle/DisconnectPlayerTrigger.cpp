#include "battle/DisconnectPlayerTrigger.h"

#include "battle/ConnectingFlag.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace varnhold {

bool DisconnectPlayerTrigger::connecting() {
    const platform::Engine* engine = platform::Engine::Current();
    return engine != nullptr && connecting(*engine);
}

bool DisconnectPlayerTrigger::connecting(const platform::Engine& engine) {
    const ConnectingFlag* flag = ConnectingFlag::Find(engine);
    return flag != nullptr && flag->value;
}

void DisconnectPlayerTrigger::SetConnecting(bool value) {
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) {
        platform::Debug::LogError("DisconnectPlayerTrigger: no engine for the connecting flag");
        return;
    }
    SetConnecting(*engine, value);
}

void DisconnectPlayerTrigger::SetConnecting(platform::Engine& engine, bool value) {
    ConnectingFlag::Of(engine).value = value;
}

}  // namespace varnhold
