#pragma once
// The computer opponent as the set-up starts it.
#include "battle/TowerPlaces.h"

namespace varnhold {

namespace platform {
class Text;
}
class BattleController;
class Castle;
class CastleFactory;
class TowerFactory;
class UnitFactory;

class IBot {
public:
    virtual ~IBot() = default;
    // `botTowerPlaces` are always the second side's; `botName` shows the name the bot takes.
    virtual void InitializeBot(TowerFactory* towerFactory, UnitFactory* unitFactory,
                               CastleFactory* castleFactory, Castle* playerCastle,
                               BattleController* battleController, const TowerPlaces& botTowerPlaces,
                               platform::Text* botName) = 0;
};

}  // namespace varnhold
