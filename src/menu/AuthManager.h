#pragma once
// The sign-in manager: one per device, kept across scene loads. Nobody is signed in; what start-up reads of
// it is `newPlayer`, which decides whether the logo screen leads to the name dialog.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class Engine;
class GameObject;
class PlayerPrefs;
}  // namespace platform
class Bootstrap;

class AuthManager : public platform::Behaviour {
public:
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
    platform::Ref<Bootstrap> bootstrap;

    // The first manager of a device stays and takes over a later one's canvases; the later one goes.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace varnhold
