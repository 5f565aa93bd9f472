#pragma once
// The unit tree of the current base: the unit cells, the level marks, the skill cell, the points left and
// the relearn button that gives every point back for gems.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace varnhold {

namespace platform {
class Button;
class Text;
}  // namespace platform
class PlayerAccount;
class PlayerBaseData;
class SkillItem;
class TreeLevel;
class UnitItemTree;
class Wallet;

class TreeUnits : public platform::Behaviour {
public:
    // Every cell comes after its prerequisites.
    std::vector<platform::Ref<UnitItemTree>> treeItems;
    std::vector<platform::Ref<TreeLevel>> treeLevels;
    platform::Ref<SkillItem> skillItem;
    std::string grayLine = "UI/Fill/Edge";
    std::string goldLine = "UI/Fill/Gold";
    platform::Color gray{0.5f, 0.5f, 0.5f, 1.0f};
    platform::Color gold{0.95f, 0.72f, 0.2f, 1.0f};
    platform::Ref<platform::Text> priceRelearnText;
    platform::Ref<platform::Text> availableText;
    platform::Ref<platform::Button> relearnButton;
    // The base drawn last; shared with the account, which may replace it.
    std::shared_ptr<PlayerBaseData> currentBase;
    int priceRelearn = 30;

    // Draws the tree and follows the wallet's gems and the base's changes until the tree is disabled.
    void Initialize();
    void Relearn();
    void SetupTree();
    void EnableRelearnButton();

    // The skill cell opens from this displayed base level on.
    static constexpr int skillOpensAfterLevel = 4;

    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetupTreeItems();
    void SetupCell(UnitItemTree& cell);
    void SetupLevelTree();
    void SetupSkill();
    void Unfollow();
    PlayerAccount* Account() const;

    std::weak_ptr<Wallet> followedWallet;
    std::weak_ptr<PlayerBaseData> followedBase;
};

}  // namespace varnhold
