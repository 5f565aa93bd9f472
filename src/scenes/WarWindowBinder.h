#pragma once
// Puts the play road's window classes on the menu scene's built trees and binds their fields to the widgets
// named after them: the war window, the search window with its tips, and the lobby.
#include <string_view>

#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class Engine;
class GameObject;
}  // namespace platform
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
    // The windows' partners elsewhere in the scene; any may be null.
    struct Partners {
        QuitWindow* quitWindow = nullptr;
        NameWriteLineWindow* nameWriteLineWindow = nullptr;
        Bootstrap* bootstrap = nullptr;
    };

    // The war window on the "WarWindow" tree: its widgets, the play button and the name button.
    static WarWindow& BindWarWindow(platform::GameObject& root);
    // The search window on the "SearchWindow" tree, its close button, and the tips on the two tip lines.
    static SearchWindow& BindSearchWindow(platform::GameObject& root, const TipSettings& tips);
    // The lobby on an object of its own, with the scene's search timeout.
    static LobbyManager& MakeLobby(platform::Engine& engine, const MenuSceneLayout& layout);
    // The references between the three and their partners.
    static void Wire(WarWindow& war, SearchWindow& search, LobbyManager& lobby, const Partners& partners);

private:
    // The component `T` of the widget `name` below `root`; a missing one is reported in the log.
    template <class T>
    static platform::Ref<T> Widget(platform::GameObject& root, std::string_view name);
    static platform::GameObject* Node(platform::GameObject& root, std::string_view name);
};

}  // namespace varnhold
