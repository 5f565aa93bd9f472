/*
 * Reaches the account through the given engine's registered owner, looked up afresh on each call.
 */
#include "account/IAccountOwner.h"

#include "platform/core/Engine.h"

namespace varnhold {

IAccountOwner* IAccountOwner::Instance(const platform::Engine& engine) {
    return engine.GetInstance<IAccountOwner>();
}

PlayerAccount* IAccountOwner::AccountOf(const platform::Engine& engine) {
    IAccountOwner* owner = Instance(engine);
    // Without this check, a call before any owner registers would dereference null.
    return owner ? owner->OwnedAccount() : nullptr;
}

}  // namespace varnhold
