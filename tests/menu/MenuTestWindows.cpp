/*
 * Builds the menu scene the window tests share and gives them a count of a window's back-list
 * entries and a one-frame press of the back key. The manager must exist before the first
 * MakeWindow(), which adds to its list, and Init() follows the last one.
 */
#include "MenuTestWindows.h"

namespace varnhold::testing {

MenuTestWindows::MenuTestWindows() {
    app = &engine.CreateGameObject("App").AddComponent<App>(AccountTestCatalogue::Load());
    manager = &engine.CreateGameObject("UIManager").AddComponent<UIManager>();
    home = &MakeWindow<HomeWindow>("home");
    home->typeWindow = TypeWindow::WarWindow;
    quit = &MakeWindow<QuitWindow>("quit");
    quit->typeWindow = TypeWindow::QuitWindow;
    section = &MakeWindow<SectionWindow>("section");
    notification = &MakeWindow<NotificationWindow>("notification");
    home->quitWindow = quit;
    manager->WarCanvas = home;
    manager->Init();
    home->Open();
    engine.Step(1.0 / 60.0);
}

size_t MenuTestWindows::Entries(Window& window) const {
    // Counted on a copy, so that the manager's own list is left alone.
    platform::EventHandler probe = manager->OnBackButtonPressed;
    size_t removed = 0;
    for (size_t before = probe.Count(); before > 0; before = probe.Count()) {
        // The count relies on one entry going per call, so duplicates are counted singly; an
        // unchanged size means none is left.
        probe.Unsubscribe<&Window::Close>(&window);
        if (probe.Count() == before) break;
        ++removed;
    }
    return removed;
}

void MenuTestWindows::PressBack() {
    engine.input().BackKey();
    engine.Step(1.0 / 60.0);
}

}  // namespace varnhold::testing
