/*
 * Creates and looks up the single flag holder registered with an engine. Of creates it when
 * needed, while Find only looks, so reading the flag has no side effects.
 */
#include "battle/ConnectingFlag.h"

#include "platform/core/Engine.h"

namespace varnhold {

ConnectingFlag& ConnectingFlag::Of(platform::Engine& engine) {
    if (ConnectingFlag* existing = engine.GetInstance<ConnectingFlag>()) return *existing;
    platform::GameObject& holder = engine.CreateGameObject("ConnectingFlag");
    engine.DontDestroyOnLoad(holder);
    ConnectingFlag& flag = holder.AddComponent<ConnectingFlag>();
    engine.SetInstance(&flag);
    return flag;
}

const ConnectingFlag* ConnectingFlag::Find(const platform::Engine& engine) {
    return engine.GetInstance<ConnectingFlag>();
}

void ConnectingFlag::OnDestroy() {
    // Clears the registration only if it points here, so destroying a surplus holder does not
    // unregister the current one.
    if (GetEngine().GetInstance<ConnectingFlag>() == this) GetEngine().SetInstance<ConnectingFlag>(nullptr);
}

}  // namespace varnhold
