#pragma once
// Binds the play road's window classes on the menu scene's built trees to the widgets named after their
// fields: the war window, the search window with its tips, and the lobby.
#include <string_view>

#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class GameObject;
}
class Bootstrap;
class LobbyManager;
class NameWriteLineWindow;
class QuitWindow;
class SearchWindow;
class WarWindow;
struct MenuSceneLayout;
struct TipSettings;

class WarWindowBinder {
public:
    // The war window's partners elsewhere in the scene; any may be null.
    struct WarPartners {
        QuitWindow* quitWindow = nullptr;
        NameWriteLineWindow* nameWriteLineWindow = nullptr;
        SearchWindow* searchWindow = nullptr;
        LobbyManager* lobbyManager = nullptr;
    };

    // The war window on the root of its tree: its widgets, the play and name buttons.
    static void BindWarWindow(WarWindow& war, const WarPartners& partners);
    // The search window on the root of its tree, its cancel button, and the tips on its two tip lines.
    static void BindSearchWindow(SearchWindow& search, LobbyManager* lobby, const TipSettings& tips);
    // The lobby with the scene's search timeout, the home window and the set-up object.
    static void BindLobby(LobbyManager& lobby, WarWindow* war, Bootstrap* bootstrap,
                          const MenuSceneLayout& layout);

private:
    static void BindTips(SearchWindow& search, platform::GameObject& panel, const TipSettings& tips);
    // The component `T` of the widget `name` below `root`; a missing one is reported in the log.
    template <class T>
    static platform::Ref<T> Widget(platform::GameObject& root, std::string_view name);
    static platform::GameObject* Node(platform::GameObject& root, std::string_view name);
};

}  // namespace varnhold
