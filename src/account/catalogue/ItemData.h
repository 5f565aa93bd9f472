#pragma once
// The common face of towers and units, through which shop, inventory and dialogs show catalogue entries.
#include <string>

#include "account/catalogue/EconomyEnums.h"
#include "account/catalogue/Rarity.h"

namespace varnhold {

class ItemData {
public:
    virtual ~ItemData() = default;

    virtual int idItem() const = 0;
    virtual void idItem(int value) = 0;
    virtual const std::string& Name() const = 0;
    virtual const varnhold::Rarity& Rarity() const = 0;
    virtual varnhold::TypeAttack TypeAttack() const = 0;
    // Picture names, resolved by the front end.
    virtual const std::string& Icon() const = 0;
    virtual const std::string& BackgroundIcon() const = 0;
    virtual int Price() const = 0;
    virtual int PriceUpgrade() const = 0;
    virtual int Damage() const = 0;
    virtual float AttackSpeed() const = 0;
    virtual int ManaCost() const = 0;
    virtual float Cooldown() const = 0;
    virtual const std::string& Description() const = 0;
    virtual TypeCurrency Currency() const = 0;
    virtual TypeCurrency CurrencyUpgrade() const = 0;
    virtual int NeedLevel() const = 0;
};

}  // namespace varnhold
