#pragma once
// Small menu scenes made in code for the window tests: an App, a manager, a home window that behaves as the
// war window does (it subscribes on open and asks to quit on close), the quit dialog, a section window and a
// notification, each on its own object.
#include <memory>
#include <string>
#include <vector>

#include "account/AccountTestCatalogue.h"
#include "menu/App.h"
#include "menu/NotificationWindow.h"
#include "menu/QuitWindow.h"
#include "menu/UIManager.h"
#include "menu/Window.h"
#include "platform/core/Engine.h"

namespace varnhold::testing {

class HomeWindow : public Window {
public:
    platform::Ref<QuitWindow> quitWindow;
    int opens = 0;

    void Open() override {
        ++opens;
        Show();
        BecomeMain();
        Subscribe(*this);
        typeWindow = TypeWindow::WarWindow;
    }
    void Close() override {
        Unsubscribe(*this);
        if (quitWindow) quitWindow->Open();
    }
};

// A section opened over the home window, as the tower shop is.
class SectionWindow : public Window {
public:
    void Open() override {
        Show();
        BecomeMain();
        typeWindow = TypeWindow::TowerShopWindow;
        Subscribe(*this);
    }
    void Close() override {
        Hide();
        Unsubscribe(*this);
    }
};

struct MenuTestWindows {
    MenuTestWindows();

    platform::Engine engine;
    App* app = nullptr;
    UIManager* manager = nullptr;
    HomeWindow* home = nullptr;
    QuitWindow* quit = nullptr;
    SectionWindow* section = nullptr;
    NotificationWindow* notification = nullptr;

    // How many entries of `window` the manager's back list holds.
    size_t Entries(Window& window) const;
    // Presses Escape and steps the frame in which the manager sees it.
    void PressBack();

private:
    template <class T>
    T& MakeWindow(const char* name) {
        T& window = engine.CreateGameObject(name).AddComponent<T>();
        manager->windows.push_back(&window);
        return window;
    }
};

}  // namespace varnhold::testing
