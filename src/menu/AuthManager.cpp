/*
 * Keeps one AuthManager registered per engine and works out once, in its Awake, whether the device
 * belongs to a new player. A later copy passes its scene's canvases to the registered manager and
 * destroys itself, so the survivor works on objects of the newly loaded scene.
 */
#include "menu/AuthManager.h"

#include "menu/PreferenceKeys.h"
#include "menu/TermsServiceWindow.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"

namespace varnhold {

AuthManager* AuthManager::authManager() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? authManager(*engine) : nullptr;
}

AuthManager* AuthManager::authManager(const platform::Engine& engine) {
    return engine.GetInstance<AuthManager>();
}

bool AuthManager::IsNewPlayer(const platform::PlayerPrefs& prefs) {
    // Either gap is enough: a stored name with terms not yet accepted still gives true.
    return !prefs.HasKey(PreferenceKeys::Name) || !TermsServiceWindow::TermsAccepted(prefs);
}

void AuthManager::Awake() {
    platform::Engine& engine = GetEngine();
    if (AuthManager* existing = authManager(engine); existing && existing != this) {
        // Handed over before this copy goes, since the manager that stays would otherwise keep
        // references to the previous scene's canvases.
        existing->warCanvas = warCanvas;
        existing->googleCanvas = googleCanvas;
        existing->nameCanvas = nameCanvas;
        engine.Destroy(&gameObject());
        return;
    }
    engine.SetInstance<AuthManager>(this);
    newPlayer = IsNewPlayer(engine.Prefs());
    engine.DontDestroyOnLoad(gameObject());
}

void AuthManager::OnDestroy() {
    platform::Engine& engine = GetEngine();
    if (authManager(engine) == this) engine.SetInstance<AuthManager>(nullptr);
}

void AuthManager::DoNeedOpenSaveProgressWindow(const AccountDictionary&) {}
void AuthManager::CheckFirebaseDependencies() {}
void AuthManager::SingInAnonomus(bool) {}
void AuthManager::LincWithGoogle(const std::string&, const std::string&) {}
void AuthManager::SingInWithGoogle(const std::string&) {}
void AuthManager::СheckRegistrationEmail(const std::string&, const std::string&, bool) {}
void AuthManager::OldPlayer() {}

platform::Routine AuthManager::ShowGoogleCanvas(bool shown) {
    co_await platform::WaitForEndOfFrame();
    // Read after the wait, so a canvas handed over in the meantime is the one switched.
    if (googleCanvas) googleCanvas->SetActive(shown);
}

}  // namespace varnhold
