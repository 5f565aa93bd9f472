#pragma once
// The shipped menu of a player who confirmed name and terms and has played before, with an account filled
// from the first layout at a chosen battle count and gem balance, driven by the pointer.
#include <string>

#include "SceneDevice.h"
#include "account/PlayerAccount.h"

namespace varnhold {
class ConfirmWindow;
class UnitShopWindow;
}  // namespace varnhold

namespace varnhold::testing {

class ItemsMenu {
public:
    // Battle count 4 is level index 3 (shown 4) with three learn points.
    explicit ItemsMenu(int battleCount = 4, int gems = 100);

    SceneDevice device;
    platform::Engine& engine;

    // A component anywhere in the scene, shown or hidden.
    template <class T>
    T* Find() const {
        for (const auto& object : engine.AllObjects())
            if (!object->IsDestroyQueued())
                if (T* found = object->GetComponent<T>()) return found;
        return nullptr;
    }
    // The node `name` below a window's root.
    platform::GameObject* Widget(const char* window, const char* name) const;
    // Presses and releases the pointer on the middle of a widget, then steps the frame that delivers it.
    void Tap(platform::GameObject* widget);
    void Tap(const char* window, const char* name) { Tap(Widget(window, name)); }
    void Run(double seconds) { engine.Advance(seconds, SceneDevice::kFrame); }

    PlayerAccount& account() const { return device.app()->PlayerAccount(); }
    PlayerBaseData& base() const { return *account().GetCurrentBase(); }
    Wallet& wallet() const { return *account().wallet; }
    ConfirmWindow& confirm() const;
    UnitShopWindow& units() const;
};

}  // namespace varnhold::testing
