/*
 * Registers one App per engine as the instance and builds the player's account for it. Awake
 * decides which copy that is: a copy that finds another one registered destroys its own object and
 * gets no account, and OnDestroy clears the registration only for the copy that holds it. The
 * instance is registered under two types, App and IAccountOwner, which are set and cleared
 * together. The lost-connection notice works as a latch on networkWasConnect:
 * CheckNetworkConnection drops it and ReturnNetworkConnection raises it again.
 */
#include "menu/App.h"

#include <utility>

#include "menu/NetworkConnectionWindow.h"
#include "menu/UIManager.h"
#include "menu/audio/AudioEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace varnhold {

namespace {
// Empty roots for a device started without a catalogue, so the getters never see null.
std::shared_ptr<const Catalogue> OrEmpty(std::shared_ptr<const Catalogue> catalogue) {
    return catalogue ? std::move(catalogue) : std::make_shared<const Catalogue>();
}
}  // namespace

App::App(std::shared_ptr<const Catalogue> catalogue, FirestorManager* gateway)
    : catalogue(OrEmpty(std::move(catalogue))), gateway(gateway) {}

App* App::Instance() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? Instance(*engine) : nullptr;
}

App* App::Instance(const platform::Engine& engine) { return engine.GetInstance<App>(); }

bool App::isLostNetworkConnection() const {
    return GetEngine().application().internetReachability() == platform::NetworkReachability::NotReachable;
}

void App::CheckNetworkConnection() {
    // The flag keeps repeated checks during one outage from stacking notices.
    if (!isLostNetworkConnection() || !networkWasConnect) return;
    if (!conectionWindowTemplate.build) {
        GetEngine().Log().Error("App: no lost-connection notice to show");
        return;
    }
    // Built under the App's own transform, so the notice stays with the App across scene loads.
    window = GetEngine().Instantiate(conectionWindowTemplate, &transform());
    lostConnectionWindow = window ? window->GetComponentInChildren<NetworkConnectionWindow>(true) : nullptr;
    // Cleared before the component check, so a notice without a NetworkConnectionWindow is still
    // built only once per outage.
    networkWasConnect = false;
    if (!lostConnectionWindow) return;
    lostConnectionWindow->uiManager = uiManager;
    lostConnectionWindow->Open();
}

void App::ReturnNetworkConnection() {
    networkWasConnect = true;
    // Close needs the window's object, so it runs before the destroy; both references are then
    // emptied for the next outage.
    if (lostConnectionWindow) lostConnectionWindow->Close();
    if (window) GetEngine().Destroy(window.Get());
    lostConnectionWindow = nullptr;
    window = nullptr;
}

AccountServices App::MakeAccountServices() {
    platform::Engine& engine = GetEngine();
    AccountServices services;
    services.catalogue = catalogue;
    services.gateway = gateway;
    services.prefs = &engine.Prefs();
    services.log = &engine.Log();
    // The clock holds the engine by reference, so the account must not outlive the engine.
    services.clock = [&engine] { return engine.Now(); };
    services.moneySound = AudioEngine::MoneySound(engine);
    return services;
}

void App::Awake() {
    platform::Engine& engine = GetEngine();
    if (App* existing = Instance(engine); existing && existing != this) {
        // A scene loaded later carries its own copy; the first one stays.
        engine.Destroy(&gameObject());
        return;
    }
    engine.SetInstance<App>(this);
    engine.SetInstance<IAccountOwner>(this);
    account = std::make_unique<varnhold::PlayerAccount>(MakeAccountServices());
    engine.DontDestroyOnLoad(gameObject());
}

void App::OnDestroy() {
    platform::Engine& engine = GetEngine();
    // A surplus copy also ends here after Awake destroyed it; without this test it would
    // unregister the App that stays.
    if (Instance(engine) != this) return;
    engine.SetInstance<App>(nullptr);
    engine.SetInstance<IAccountOwner>(nullptr);
}

}  // namespace varnhold
