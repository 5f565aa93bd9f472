#pragma once
// Base of every screen: a scene object that shows itself on Open and hides itself on Close.
#include "menu/TypeWindow.h"
#include "platform/core/Behaviour.h"

namespace varnhold {

class UIManager;

class Window : public platform::Behaviour {
public:
    // Given by UIManager.Init to every window in its list; null in scenes without a manager.
    UIManager* uiManager = nullptr;
    TypeWindow typeWindow = TypeWindow::Logo;
    // When set, the next close of a notification or confirm window does not return to the window before it.
    bool closePreviousWindow = false;

    // True while this window is open; only the window itself changes it.
    bool isActive() const { return active; }

    virtual void Open() = 0;
    virtual void Close() = 0;

    // Adds or removes `window`'s Close on the back-action list; windows pass themselves. Without a manager
    // there is no back action, so both do nothing.
    void Subscribe(Window& window);
    void Unsubscribe(Window& window);

protected:
    // Shows or hides the window's object and keeps isActive in step.
    void Show();
    void Hide();
    void SetIsActive(bool value) { active = value; }

private:
    bool active = false;
};

}  // namespace varnhold
