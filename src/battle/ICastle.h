#pragma once
// The castle operations the castle factory uses to put a castle on the field.
#include "account/owned/PlayerCastleData.h"

namespace varnhold {

namespace platform {
class NetworkView;
}
class BattleController;
class HpMpBars;
class ManaController;

class ICastle {
public:
    virtual ~ICastle() = default;

    virtual platform::NetworkView* view() const = 0;
    virtual void SetView(platform::NetworkView* value) = 0;
    virtual ManaController* manaController() const = 0;
    virtual void SetManaController(ManaController* value) = 0;
    virtual HpMpBars* hpMpBars() const = 0;
    virtual void SetHpMpBars(HpMpBars* value) = 0;
    virtual void Initialize(const PlayerCastleData& castleData, HpMpBars* hpMpBars,
                            BattleController* battleController) = 0;
    virtual void RecolorEnemyFlags() = 0;
    virtual void SetHP(int HP) = 0;
};

}  // namespace varnhold
