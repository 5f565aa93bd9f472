#pragma once
// The device's process-wide object: the player's account, the catalogue, the current battle type and scene.
#include <memory>

#include "account/BattleType.h"
#include "account/IAccountOwner.h"
#include "account/PlayerAccount.h"
#include "account/catalogue/Catalogue.h"
#include "menu/TypeScene.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace varnhold {

namespace platform {
class Engine;
}
class FirestorManager;
class NetworkConnectionWindow;
class UIManager;

class App : public platform::Behaviour, public IAccountOwner {
public:
    // The catalogue and gateway are the scene's values; a null catalogue gives empty catalogue roots.
    explicit App(std::shared_ptr<const Catalogue> catalogue = nullptr, FirestorManager* gateway = nullptr);

    // The one App of the device stepping on this thread, or of `engine`; null before it exists.
    static App* Instance();
    static App* Instance(const platform::Engine& engine);

    varnhold::TypeScene TypeScene = varnhold::TypeScene::Menu;
    varnhold::BattleType _battleType = varnhold::BattleType::PvP;
    // Set by the battle when the base levelled up; cleared by the menu.
    bool lvlUp = false;
    // The lost-connection notice, built under the App when the connection goes.
    platform::Template conectionWindowTemplate;
    // The menu scene's manager while a menu scene is loaded.
    platform::Ref<UIManager> uiManager;
    platform::Ref<NetworkConnectionWindow> lostConnectionWindow;
    bool networkWasConnect = true;
    platform::Ref<platform::GameObject> window;

    varnhold::BattleType battleType() const { return _battleType; }
    const varnhold::TowerAssets& TowerAssets() const override { return catalogue->TowerAssets; }
    const varnhold::BaseAssets& BaseAssets() const { return catalogue->BaseAssets; }
    std::shared_ptr<const Catalogue> CatalogueRoots() const { return catalogue; }
    // Exists from Awake on for the App that became the instance.
    varnhold::PlayerAccount& PlayerAccount() const { return *account; }
    bool HasAccount() const { return account != nullptr; }
    varnhold::PlayerAccount* OwnedAccount() override { return account.get(); }

    // Shows the lost-connection notice once when the platform reports no internet reachability.
    void CheckNetworkConnection();
    bool isLostNetworkConnection() const;
    // Takes the notice down again.
    void ReturnNetworkConnection();

    // What the account draws on: the catalogue, gateway, this device's preferences, log, clock and the
    // coin sound of whichever audio engine the device has when coins come in.
    AccountServices MakeAccountServices();

    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const Catalogue> catalogue;
    FirestorManager* gateway = nullptr;
    std::unique_ptr<varnhold::PlayerAccount> account;
};

}  // namespace varnhold
