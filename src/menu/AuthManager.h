#pragma once
// The sign-in manager: one per device, kept across scene loads. Cloud sign-in is not part of this version,
// so its operations do nothing; what start-up reads of it is `newPlayer`, which decides whether the logo
// screen leads to the name dialog.
#include <string>

#include "account/AccountDictionary.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/events/Event.h"

namespace varnhold {

namespace platform {
class Engine;
class GameObject;
class PlayerPrefs;
}  // namespace platform
class Bootstrap;
class GoogleAuth;
class LobbyManager;
class SaveProgressWindow;

class AuthManager : public platform::Behaviour {
public:
    static constexpr int saveProgressWindowOpenTime = 3;

    // The manager of the device stepping on this thread, or of `engine`; null before one exists.
    static AuthManager* authManager();
    static AuthManager* authManager(const platform::Engine& engine);

    // A device that has no confirmed name or no accepted terms yet counts as a new player.
    static bool IsNewPlayer(const platform::PlayerPrefs& prefs);

    platform::Ref<platform::GameObject> warCanvas;
    platform::Ref<platform::GameObject> googleCanvas;
    platform::Ref<platform::GameObject> nameCanvas;
    bool firebaseInit = false;
    bool newPlayer = false;
    bool isAnonimus = false;
    platform::Ref<LobbyManager> lobbyManager;
    platform::Ref<GoogleAuth> googleAuth;
    platform::Ref<Bootstrap> bootstrap;
    platform::Ref<SaveProgressWindow> saveProgressWindow;

    platform::EventHandler OnGoogleLogin;
    platform::EventHandler OnGoogleLoginFailed;

    // The first manager of a device stays and takes over a later one's canvases; the later one goes.
    void Awake() override;
    void OnDestroy() override;

    // Sign-in steps of a cloud account; without a cloud they have no effect.
    void DoNeedOpenSaveProgressWindow(const AccountDictionary& userData);
    void CheckFirebaseDependencies();
    void SingInAnonomus(bool isFirstAutch);
    void LincWithGoogle(const std::string& idToken, const std::string& email);
    void SingInWithGoogle(const std::string& idToken);
    void СheckRegistrationEmail(const std::string& idToken, const std::string& email,
                                bool isModalWindowSignIn);
    void OldPlayer();

    // Shows or hides `googleCanvas` once the current frame has been drawn.
    platform::Routine ShowGoogleCanvas(bool shown);
};

}  // namespace varnhold
