/*
 * Turns the inventory and shop trees into working tower windows. AddWindows puts the window
 * classes on their roots; Bind then gives each window a grid of spawn settings, a swiper over its
 * category pages and a cursor over the category labels, all through the shared BindGrid. The spawn
 * service of each window reads that grid, so the grid is built first. The shop is filled with
 * icons at the end of its binding, while the inventory only receives its service.
 */
#include "scenes/TowerWindowBinder.h"

#include <array>
#include <string>
#include <utility>

#include "menu/CategoriesCursor.h"
#include "menu/CategoryTower.h"
#include "menu/InventoryWindow.h"
#include "menu/Item.h"
#include "menu/ItemLevel.h"
#include "menu/NameWriteLineWindow.h"
#include "menu/PropertyForSpawn.h"
#include "menu/SpawnIconInShopService.h"
#include "menu/SpawnInventoryService.h"
#include "menu/Swiper.h"
#include "menu/TowersShopWindow.h"
#include "menu/UIManager.h"
#include "menu/confirm/ConfirmTower.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "scenes/ButtonBinding.h"
#include "scenes/MenuSceneObjects.h"
#include "scenes/SceneAssets.h"
#include "scenes/WidgetLookup.h"
#include "scenes/WidgetTreeBuilder.h"

namespace varnhold {

namespace {

using platform::GameObject;

// Ties the suffix of a page's node name to its category. The table's order has no effect on the
// pages, which follow their order in the strip.
struct Category {
    const char* name;
    CategoriesTower value;
};
constexpr std::array<Category, 5> kCategories{{{"All", CategoriesTower::All},
                                               {"Damage", CategoriesTower::Damage},
                                               {"Debuff", CategoriesTower::Debuff},
                                               {"Splash", CategoriesTower::Splash},
                                               {"Sell", CategoriesTower::Sell}}};
// The inventory looks for nodes place0 to place5.
constexpr int kPlaces = 6;

// Searches depth first and returns the first match below the node, never the node itself. If a
// first child holds a nested "x" and the second child is itself "x", the nested one wins.
// WidgetLookup::Find differs here: it gives null for a repeated name.
const WidgetNode* FindNode(const WidgetNode& node, std::string_view name) {
    for (const WidgetNode& child : node.children) {
        if (child.name == name) return &child;
        if (const WidgetNode* found = FindNode(child, name)) return found;
    }
    return nullptr;
}

// The page's category from its name, "page<Category>".
bool PageCategory(std::string_view name, CategoriesTower& out) {
    // The whole name must match, case included: "pageDamage" gives Damage, while "pagesStrip"
    // gives false and leaves `out` untouched.
    for (const Category& category : kCategories)
        if (name == std::string("page") + category.name) {
            out = category.value;
            return true;
        }
    return false;
}

// A cell: its root is the button on the tower's background, with the icon and the level badge below.
void MakeItem(GameObject& cell) {
    // Needs a cell that is already filled from its template, because the button, images and texts
    // are fetched from the built widgets.
    Item& item = cell.AddComponent<Item>();
    item.button = cell.GetComponent<platform::Button>();
    item.iconBackground = cell.GetComponent<platform::Image>();
    item.iconItem = WidgetLookup::Get<platform::Image>(cell, "itemIcon");
    // The level text is looked up below the badge, not the whole cell. Without a badge the item
    // gets no ItemLevel.
    if (GameObject* badge = WidgetLookup::Find(cell, "itemLevel")) {
        ItemLevel& level = badge->AddComponent<ItemLevel>();
        level.levelText = WidgetLookup::Get<platform::Text>(*badge, "levelText");
        item.itemLevel = &level;
    }
}

}  // namespace

// Must run before Bind, which returns early for a window whose class is not on its root. Each call
// appends to the manager's list again, so one call per scene is the rule.
void TowerWindowBinder::AddWindows(MenuSceneObjects& scene) {
    if (GameObject* root = scene.Root("InventoryWindow"))
        scene.manager->windows.push_back(&root->AddComponent<InventoryWindow>());
    if (GameObject* root = scene.Root("TowersShopWindow"))
        scene.manager->windows.push_back(&root->AddComponent<TowersShopWindow>());
    if (auto* inventory = scene.Window<InventoryWindow>("InventoryWindow"))
        inventory->typeWindow = TypeWindow::InventoryWindow;
    if (auto* shop = scene.Window<TowersShopWindow>("TowersShopWindow"))
        shop->typeWindow = TypeWindow::TowerShopWindow;
}

void TowerWindowBinder::Bind(MenuSceneObjects& scene) {
    BindInventory(scene);
    BindShop(scene);
}

const WidgetNode* TowerWindowBinder::TemplateNode(const MenuSceneObjects& scene, std::string_view window,
                                                  std::string_view name) {
    // Reads the layout data, not the built objects, so it still finds a template after
    // BindTemplates has destroyed the built copy.
    const WidgetNode* root = scene.assets.menuScene.Window(window);
    return root ? FindNode(*root, name) : nullptr;
}

// The templates stay data: each new cell is built from the node, and the copies built with the tree go.
void TowerWindowBinder::BindTemplates(MenuSceneObjects& scene, GameObject& root, PropertyForSpawn& grid) {
    // The root's name doubles as the key of the window in the layout, so the two must agree.
    if (const WidgetNode* node = TemplateNode(scene, root.name, "itemTemplate"))
        grid.iconTemplate = {"Item", [tree = *node](GameObject& cell) {
                                 // The lambda owns a copy of the node, so it can build cells later
                                 // without the layout. MakeItem follows Fill because it looks up
                                 // the widgets Fill creates, and the cell is switched on last,
                                 // when its references are set.
                                 WidgetTreeBuilder::Fill(cell.GetEngine(), tree, cell);
                                 MakeItem(cell);
                                 cell.SetActive(true);
                             }};
    if (const WidgetNode* node = TemplateNode(scene, root.name, "emptyTemplate"))
        grid.emptyIcon = {"Empty", [tree = *node](GameObject& cell) {
                              WidgetTreeBuilder::Fill(cell.GetEngine(), tree, cell);
                              cell.SetActive(true);
                          }};
    for (const char* name : {"itemTemplate", "emptyTemplate"})
        if (GameObject* built = WidgetLookup::Find(root, name)) scene.engine.Destroy(built);
}

PropertyForSpawn& TowerWindowBinder::BindGrid(MenuSceneObjects& scene, GameObject& root, bool shop) {
    // The inventory and the shop share all the code here and differ only in which set of values
    // they read.
    const MenuSceneLayout::TowerGrid& values =
        shop ? scene.assets.menuScene.settings.shopGrid : scene.assets.menuScene.settings.inventoryGrid;
    PropertyForSpawn& grid = root.AddComponent<PropertyForSpawn>();
    grid.distanceBetweenItems = values.distanceBetweenItems;
    grid.IndentOfSide = values.IndentOfSide;
    grid.IndentOfUp = values.IndentOfUp;
    grid.countItemsInLine = values.countItemsInLine;
    grid.countItemsInCollum = values.countItemsInCollum;
    grid.defaultSizeIcon = values.defaultSizeIcon;
    grid.sizeEquipTower = values.sizeEquipTower;
    if (GameObject* confirm = scene.Root("ConfirmWindow"))
        grid.confirmTower = static_cast<platform::Component*>(confirm->GetComponent<ConfirmTower>());
    BindTemplates(scene, root, grid);
    GameObject* swiperObject = WidgetLookup::Find(root, "swiper");
    GameObject* strip = WidgetLookup::Find(root, "pagesStrip");
    // Without a swiper or a strip the grid comes back with its sizes and templates but no pages,
    // swiper or cursor.
    if (!swiperObject || !strip) return grid;
    Swiper& swiper = swiperObject->AddComponent<Swiper>();
    swiper.content = &strip->transform();
    grid.swiper = &swiper;
    // Children with other names are skipped and take no index. A strip of pageAll, a divider and
    // pageSell gives swiper panels 0 and 1, but a single grid panel, since the Sell page is kept
    // out of the grid's list. BindShop hands that page to the shop's service on its own.
    for (platform::Transform* child : strip->transform().Children()) {
        CategoriesTower category{};
        if (!PageCategory(child->gameObject().name, category)) continue;
        CategoryTower& page = child->gameObject().AddComponent<CategoryTower>();
        page.Category = category;
        swiper.panels.push_back(&page);
        if (category != CategoriesTower::Sell) grid.panels.push_back(&page);
    }
    // Comes after the loop because the cursor makes one entry for each swiper panel.
    BindCursor(root, swiper, shop, scene);
    return grid;
}

void TowerWindowBinder::BindCursor(GameObject& root, Swiper& swiper, bool shop,
                                   const MenuSceneObjects& scene) {
    GameObject* cursorObject = WidgetLookup::Find(root, "categoriesCursor");
    if (!cursorObject) return;
    const MenuSceneLayout::TowerGrid& values =
        shop ? scene.assets.menuScene.settings.shopGrid : scene.assets.menuScene.settings.inventoryGrid;
    CategoriesCursor& cursor = cursorObject->AddComponent<CategoriesCursor>();
    cursor.swiper = &swiper;
    cursor.currentCategory = values.currentCategory;
    cursor.anotherCategories = values.anotherCategories;
    swiper.cursor = &cursor;
    for (size_t i = 0; i < swiper.panels.size(); ++i) {
        // Drops the four letters of "page", so "pageDamage" leads to "labelDamage". Every panel
        // name starts with "page", as PageCategory accepted it.
        const std::string label = "label" + swiper.panels[i]->gameObject().name.substr(4);
        GameObject* labelObject = WidgetLookup::Find(root, label);
        // A missing label still adds a null entry, which keeps categories[i] in step with
        // swiper.panels[i]. The same i is bound to the label's button, so a click passes the index
        // of its page.
        cursor.categories.push_back(labelObject ? labelObject->GetComponent<platform::Text>() : nullptr);
        if (auto* button = labelObject ? labelObject->GetComponent<platform::Button>() : nullptr)
            ButtonBinding::OnClick(*button, cursor, &CategoriesCursor::SelectCategories, static_cast<int>(i));
    }
    // Starts on the first page, once all labels are in the list.
    cursor.MoveToTargetCategories(0);
}

void TowerWindowBinder::BindInventory(MenuSceneObjects& scene) {
    auto* window = scene.Window<InventoryWindow>("InventoryWindow");
    if (!window) return;
    GameObject& root = window->gameObject();
    // The grid is a component on the same root, so the service can keep a pointer to it.
    PropertyForSpawn& grid = BindGrid(scene, root, false);
    SpawnInventoryService& service = root.AddComponent<SpawnInventoryService>();
    service.propertyForSpawn = &grid;
    service.inventoryWindow = window;
    window->spawnService = &service;
    window->nameWriteLineWindow = scene.Window<NameWriteLineWindow>("NameWriteLineWindow");
    window->userNameText = WidgetLookup::Get<platform::Text>(root, "userNameText");
    window->lockedPanel = WidgetLookup::Find(root, "lockedPanel");
    if (GameObject* frame = WidgetLookup::Find(root, "currentSelect"))
        window->currentSelect = &frame->transform();
    window->lvlText = WidgetLookup::Get<platform::Text>(root, "lvlText");
    window->lvlScroll = WidgetLookup::Get<platform::Scrollbar>(root, "lvlScroll");
    window->sliderText = WidgetLookup::Get<platform::Text>(root, "sliderText");
    for (int i = 0; i < kPlaces; ++i) {
        GameObject* place = WidgetLookup::Find(root, "place" + std::to_string(i));
        // A missing place adds null instead of being skipped, so index i always means the node
        // "place" + i, the same number its button passes to SelectPlace.
        window->placesForSelectTowers.push_back(place ? &place->transform() : nullptr);
        if (auto* button = place ? place->GetComponent<platform::Button>() : nullptr)
            ButtonBinding::OnClick(*button, *window, &InventoryWindow::SelectPlace, i);
    }
    ButtonBinding::OnClick(root, "nameButton", *window, &InventoryWindow::OpenNameWindow);
}

void TowerWindowBinder::BindShop(MenuSceneObjects& scene) {
    auto* window = scene.Window<TowersShopWindow>("TowersShopWindow");
    if (!window) return;
    GameObject& root = window->gameObject();
    // Must come before the sellPanel lookup below: BindGrid is what adds the CategoryTower to the
    // Sell page.
    PropertyForSpawn& grid = BindGrid(scene, root, true);
    SpawnIconInShopService& service = root.AddComponent<SpawnIconInShopService>();
    service.propertyForSpawn = &grid;
    service.towersShopWindow = window;
    if (GameObject* sell = WidgetLookup::Find(root, "pageSell"))
        service.sellPanel = sell->GetComponent<CategoryTower>();
    window->spawnService = &service;
    if (scene.assets.catalogue) window->towerAssets = scene.assets.catalogue->TowerAssets.towerDataList;
    // Runs last, after the service has its grid, window and Sell page and the window has its tower
    // list.
    service.SpawnIconTowerInShop();
}

}  // namespace varnhold
