#pragma once
// What the account's shop pieces need of the device object that owns the player's account: the account
// itself and the towers a chest can draw. Registered as the engine's instance by its owner.
#include "account/catalogue/TowerAssets.h"

namespace varnhold {

namespace platform {
class Engine;
}
class PlayerAccount;

class IAccountOwner {
public:
    virtual ~IAccountOwner() = default;
    // The owner registered with `engine`; null before it exists.
    static IAccountOwner* Instance(const platform::Engine& engine);
    // The registered owner's account; null when there is no owner or no account yet.
    static PlayerAccount* AccountOf(const platform::Engine& engine);

    // Null until the account exists.
    virtual PlayerAccount* OwnedAccount() = 0;
    virtual const varnhold::TowerAssets& TowerAssets() const = 0;
};

}  // namespace varnhold
