/*
 * Sets the menu tutorial up in two stages. Check runs while the assets load and tests the names in
 * the tutorial file against the menu layout and the unit tree. Bind runs once per menu load, after
 * the windows are bound, because BindControls reads fields and components that their binders fill.
 * The finished engine is handed to the scene's bootstrap.
 */
#include "scenes/MenuTutorialBinder.h"

#include <fmt/format.h>

#include <algorithm>

#include "menu/Bootstrap.h"
#include "menu/WarWindow.h"
#include "menu/confirm/ConfirmButton.h"
#include "menu/confirm/ConfirmWindow.h"
#include "menu/units/UnitItem.h"
#include "menu/units/UnitShopWindow.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "scenes/MenuSceneLayout.h"
#include "scenes/MenuSceneObjects.h"
#include "scenes/SceneAssets.h"
#include "scenes/UnitTreeLayout.h"
#include "scenes/WidgetLookup.h"
#include "tutorial/MenuTutorialEngine.h"
#include "tutorial/MenuTutorialLoader.h"

namespace varnhold {

namespace {

using platform::GameObject;

// Counts the node itself as well as its descendants, so Check can tell a missing name (0) from an
// ambiguous one (2 or more).
int CountNodes(const WidgetNode& node, std::string_view name) {
    int count = node.name == name ? 1 : 0;
    for (const WidgetNode& child : node.children) count += CountNodes(child, name);
    return count;
}

// The part before the first slash names the window and the rest names the node:
// "MenuBar/ShopWindowButton" looks for ShopWindowButton under MenuBar. Without a slash, npos + 1
// wraps to 0 and the whole path serves as both names.
platform::Button* ButtonAt(const MenuSceneObjects& scene, const std::string& path) {
    const size_t slash = path.find('/');
    GameObject* root = scene.Root(path.substr(0, slash));
    return root ? WidgetLookup::Get<platform::Button>(*root, path.substr(slash + 1)) : nullptr;
}

void BindControls(MenuSceneObjects& scene, MenuTutorialEngine& tutorial) {
    const MenuTutorialSettings& settings = scene.assets.menuTutorial;
    for (const std::string& path : settings.buttons)
        if (platform::Button* button = ButtonAt(scene, path)) tutorial.buttons.push_back(button);
    if (GameObject* units = scene.Root("UnitShopWindow"))
        if (GameObject* cell = WidgetLookup::Find(*units, settings.wizardItem)) {
            tutorial.wizardItem = cell->GetComponent<UnitItem>();
            tutorial.wizardButton = cell->GetComponent<platform::Button>();
        }
    if (auto* confirm = scene.Window<ConfirmWindow>("ConfirmWindow"))
        if (confirm->rightButton) tutorial.learnButton = &confirm->rightButton->gameObject();
    if (auto* war = scene.Window<WarWindow>("WarWindow")) tutorial.playButton = war->playButton;
}

}  // namespace

// Without the tutorial canvas no engine is made and the bootstrap's menuTutorial stays as it was.
void MenuTutorialBinder::Bind(MenuSceneObjects& scene) {
    GameObject* canvas = scene.Root(kCanvasWindow);
    if (!canvas) return;
    const MenuTutorialSettings& settings = scene.assets.menuTutorial;
    MenuTutorialEngine& tutorial =
        scene.engine.CreateGameObject("MenuTutorial").AddComponent<MenuTutorialEngine>();
    tutorial.instantiateCanvas = &canvas->transform();
    // This points into the scene's assets, so they must outlive the tutorial engine.
    tutorial.tutorialScriptable = &settings.tutorialScriptable;
    tutorial.firstBattle = settings.firstBattle;
    tutorial.eventText = settings.eventText;
    BindControls(scene, tutorial);
    scene.bootstrap->menuTutorial = &tutorial;
}

std::optional<std::string> MenuTutorialBinder::Check(const MenuTutorialSettings& settings,
                                                     const MenuSceneLayout& menu,
                                                     const UnitTreeLayout& tree) {
    const char* file = MenuTutorialLoader::kFileName;
    for (size_t i = 0; i < settings.buttons.size(); ++i) {
        const std::string& path = settings.buttons[i];
        const size_t slash = path.find('/');
        const std::string window = path.substr(0, slash);
        const WidgetNode* root = menu.Window(window);
        // The lookup in ButtonAt goes by name alone, so a name found twice is refused just like
        // one that is absent.
        if (!root || CountNodes(*root, path.substr(slash + 1)) != 1)
            return fmt::format("{}: field \"buttons[{}]\" names no single node of the menu scene (\"{}\")",
                               file, i, path);
    }
    // The taught item is compared with the unit tree's cells rather than the menu layout, since it
    // has to be a unit cell.
    const bool isCell = std::ranges::any_of(tree.cells, [&settings](const UnitTreeLayout::Cell& cell) {
        return cell.node == settings.wizardItem;
    });
    if (!isCell)
        return fmt::format("{}: field \"wizardItem\" names no cell of the unit tree (\"{}\")", file,
                           settings.wizardItem);
    if (!menu.Window(kCanvasWindow))
        return fmt::format("{}: the menu scene has no window \"{}\" for the tutorial's panels", file,
                           kCanvasWindow);
    return std::nullopt;
}

}  // namespace varnhold
