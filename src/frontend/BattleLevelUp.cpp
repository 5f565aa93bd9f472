/*
 * Checks that a battle and an account exist, raises the account's current base by the battles it
 * lacks, and only then tells the battle, so a refusal before that leaves the battle untouched.
 */
#include "frontend/BattleLevelUp.h"

#include "account/PlayerAccount.h"
#include "battle/BattleController.h"
#include "battle/GameStage.h"
#include "menu/App.h"
#include "platform/core/Engine.h"

namespace varnhold {

bool BattleLevelUp::Grant(platform::Engine& engine, std::string& why) {
    auto* battle = engine.FindObjectOfType<BattleController>();
    App* app = App::Instance(engine);
    if (battle == nullptr || battle->gameStage == GameStage::End) {
        why = "no battle is running";
        return false;
    }
    if (app == nullptr || !app->HasAccount()) {
        why = "there is no account";
        return false;
    }
    PlayerAccount& account = app->PlayerAccount();
    const std::shared_ptr<PlayerBaseData> base =
        account.GetAllBases()[static_cast<size_t>(account.currentBase)];
    // Only the difference is added: if the level needs 10 battles and 7 are counted, the base gets
    // 3.
    if (!base || !base->AddExperience(PlayerBaseData::NextLvlBatleCount(base->baseLvl) - base->battleCount)) {
        why = "the base cannot rise a level";
        return false;
    }
    battle->SetLevelUp(base, true);
    return true;
}

}  // namespace varnhold
