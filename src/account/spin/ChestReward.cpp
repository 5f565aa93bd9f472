/*
 * Hands the field's chest type to the linked chest, if set.
 */
#include "account/spin/ChestReward.h"

#include "account/chest/Chest.h"

namespace varnhold {

void ChestReward::GetReward() {
    if (chest) chest->OpenSpinChest(typeChest);
}

}  // namespace varnhold
