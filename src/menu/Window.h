#pragma once
// Base of every screen: a scene object that shows itself on Open and hides itself on Close.
#include "menu/TypeWindow.h"
#include "menu/audio/TypeSoundEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

class UIManager;

class Window : public platform::Behaviour {
public:
    // Given by UIManager.Init to every window in its list; null in scenes without a manager.
    platform::Ref<UIManager> uiManager;
    TypeWindow typeWindow = TypeWindow::Logo;
    // When set, the next close of a notification or confirm window does not return to the window before it.
    bool closePreviousWindow = false;

    // True while this window is open; only the window itself changes it.
    bool isActive() const { return active; }

    virtual void Open() = 0;
    virtual void Close() = 0;
    // A window drawn over another that keeps off the back list (the wheel, a confirm dialog) takes the back
    // key alone while it shows: it closes, and the manager neither goes home nor asks to quit.
    virtual bool ClosesAloneOnBack() const { return false; }

    // Adds or removes `window`'s Close on the back-action list; windows pass themselves. Without a manager
    // there is no back action, so both do nothing.
    void Subscribe(Window& window);
    void Unsubscribe(Window& window);
    bool IsSubscribed(const Window& window) const;

protected:
    friend class UIManager;  // hides every window but the home one when the menu starts

    // Shows or hides the window's object and keeps isActive in step.
    void Show();
    void Hide();
    void SetIsActive(bool value) { active = value; }
    // Through the device's audio engine; nothing when it has none.
    void PlaySound(TypeSoundEvent sound) const;
    // The manager's bookkeeping as the window kinds set it; each does nothing without a manager.
    void BecomeMain();
    void BecomeModal();
    void ClearModal();

private:
    bool active = false;
};

}  // namespace varnhold
