#pragma once
// Presses the war window's play for the player once the menu's lobby is connected to the message server and
// the war window shows: how `battle --type pvp` in the window starts each of its room battles from the menu.
#include "platform/core/Behaviour.h"

namespace varnhold {

class RoomBattleStarter : public platform::Behaviour {
public:
    void Update() override;
};

}  // namespace varnhold
