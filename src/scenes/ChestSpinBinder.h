#pragma once
// Binds the chest dialog, the chests and the spin window on the menu scene's built trees to the widgets
// named after their fields, with the chest prices and the wheel's fields from the chest and wheel data.
namespace varnhold {

namespace platform {
class GameObject;
}
class Chest;
class OpenChestWindow;
class SpinWindow;
class WarWindow;
struct ChestWheelSettings;
struct MenuSceneObjects;

class ChestSpinBinder {
public:
    // Adds the two windows to their trees and to the manager's list; before the manager's Init.
    static void AddWindows(MenuSceneObjects& scene);
    static void Bind(MenuSceneObjects& scene);

    // The chest on `node` (the node named Chest, holding the chest buttons), opening into `window`.
    static Chest& BindChest(platform::GameObject& node, OpenChestWindow* window,
                            const ChestWheelSettings& settings);
    static void BindOpenChestWindow(OpenChestWindow& window);
    // The wheel, its fields, its button and panel; chest fields open `chest`.
    static void BindSpinWindow(SpinWindow& spin, Chest* chest, WarWindow* war,
                               const ChestWheelSettings& settings);

private:
    static platform::GameObject* FindChestNode(MenuSceneObjects& scene);
};

}  // namespace varnhold
