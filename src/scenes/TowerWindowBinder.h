#pragma once
// Puts the tower inventory and tower shop windows on their widget trees: pages, category labels, the swiper,
// the cell templates, the tower places and the buttons, by node name.
#include <string_view>

namespace varnhold {

namespace platform {
class GameObject;
}
class PropertyForSpawn;
class Swiper;
struct MenuSceneObjects;
struct WidgetNode;

class TowerWindowBinder {
public:
    // Adds both window classes to their trees and to the manager's list.
    static void AddWindows(MenuSceneObjects& scene);
    // Binds both windows and builds the shop's buy pages.
    static void Bind(MenuSceneObjects& scene);

private:
    static void BindInventory(MenuSceneObjects& scene);
    static void BindShop(MenuSceneObjects& scene);
    // The grid, its pages in strip order, the swiper and the category cursor of a window's tree.
    static PropertyForSpawn& BindGrid(MenuSceneObjects& scene, platform::GameObject& root, bool shop);
    static void BindCursor(platform::GameObject& root, Swiper& swiper, bool shop,
                           const MenuSceneObjects& scene);
    static void BindTemplates(MenuSceneObjects& scene, platform::GameObject& root, PropertyForSpawn& grid);
    static const WidgetNode* TemplateNode(const MenuSceneObjects& scene, std::string_view window,
                                          std::string_view name);
};

}  // namespace varnhold
