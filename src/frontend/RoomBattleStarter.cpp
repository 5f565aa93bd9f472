/*
 * Polls every frame until the lobby, its connection and an active war window are all there, then
 * switches itself off and starts the room search.
 */
#include "frontend/RoomBattleStarter.h"

#include "menu/LobbyManager.h"
#include "menu/WarWindow.h"
#include "platform/core/Engine.h"

namespace varnhold {

void RoomBattleStarter::Update() {
    platform::Engine& engine = GetEngine();
    const LobbyManager* lobby = engine.FindObjectOfType<LobbyManager>();
    // A missing condition only postpones the start: the component stays enabled and looks again
    // next frame.
    if (!lobby || !lobby->connectedToMaster || !engine.Room().IsConnected()) return;
    WarWindow* war = lobby->warWindow.Get();
    if (!war || !war->isActive()) return;
    SetEnabled(false);  // once per visit of the menu
    war->StartSearchRoom();
}

}  // namespace varnhold
