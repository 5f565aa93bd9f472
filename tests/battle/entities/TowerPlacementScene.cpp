/*
 * Builds the object tree that tower window tests press and read. The constructor works in
 * dependency order: the catalogue that Slots later reads, the camera that ScreenOf projects with,
 * the places, then the popup, which the icons hang under and the castle factory receives. The
 * public members are plain pointers and references into objects that the engine created, so they
 * are of use only while the scene's engine lives. Place buttons and popup are built here but not
 * initialized, so a test has to call their Initialize before it relies on them.
 */
#include "TowerPlacementScene.h"

#include <string>

#include "account/owned/PlayerTowerData.h"
#include "battle/ManaController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"

namespace varnhold::testing {

namespace {

std::shared_ptr<TowerData> MakeTower(int id, const char* name, int damage, float speed, int cost,
                                     int cooldown) {
    auto tower = std::make_shared<TowerData>();
    TowerMainSettings& main = tower->towerMainSettings;
    main.id = id;
    main.towerName = name;
    main.icon = std::string("Tower/Icon/") + name;
    main.damage = damage;
    main.attackSpeed = speed;
    main.manaCost = cost;
    main.cooldown = cooldown;
    main.rangeAttack = 3.0f;
    tower->towerShopSettings.backgroundIcon = std::string("Tower/Back/") + name;
    return tower;
}

}  // namespace

TowerPlacementScene::TowerPlacementScene() {
    AddTowerKinds();
    MakeCamera();
    selfPlaces = MakePlaces("Own Places", kPlaceY, true);
    enemyPlaces = MakePlaces("Opponent's Places", kEnemyPlaceY, false);
    marker = &engine.CreateGameObject("Marker");
    marker->SetActive(false);
    MakePopup();
    // Comes after MakePopup because it copies the popup pointer into the castle factory's
    // collaborators; run earlier, the factory would receive null.
    MakeCastle();
    controller->gameStage = GameStage::Game;
}

void TowerPlacementScene::AddTowerKinds() {
    // A kind's number serves both as its id and as its index in this list, because Slots looks
    // towers up by position. Reordering the entries without changing the constants would hand out
    // the wrong tower.
    catalogue->TowerAssets.towerDataList = {MakeTower(kBallista, "Ballista", 10, 1.0f, 5, 3),
                                            MakeTower(kMortar, "Mortar", 15, 0.5f, 500, 5)};
}

void TowerPlacementScene::MakeCamera() {
    platform::GameObject& object = engine.CreateGameObject("Main Camera");
    object.tag = "MainCamera";
    object.transform().SetPosition({0.0f, 0.0f, -10.0f});  // looking along +z, down onto the field
    camera = &object.AddComponent<platform::Camera>();
}

// Lays the places out in a row one unit apart, starting at x = -2.5, so place 2 stands at x =
// -0.5. The boxes are 0.8 wide, which leaves a gap of 0.2 between neighbours, and a tap on one
// place cannot hit the next. Only own places get a button, stored under the same index as the
// place.
TowerPlaces TowerPlacementScene::MakePlaces(const char* name, float y, bool own) {
    platform::GameObject& group = engine.CreateGameObject(name);
    TowerPlaces places;
    for (size_t i = 0; i < places.size(); ++i) {
        platform::GameObject& place =
            engine.CreateGameObject("Place " + std::to_string(i), &group.transform());
        place.transform().SetPosition({-2.5f + static_cast<float>(i), y, 0.0f});
        place.AddComponent<platform::BoxCollider>().size = {0.8f, 0.8f, 0.2f};
        engine.CreateGameObject("Pad", &place.transform()).AddComponent<platform::MeshRenderer>();
        if (own) {
            placeButtons[i] = &place.AddComponent<OpenPopupWindowButton>();
        }
        places[i] = &place.transform();
    }
    return places;
}

void TowerPlacementScene::MakePopup() {
    platform::GameObject& window = engine.CreateGameObject("Tower Window");
    window.transform().SetLocalPosition({0.0f, PopupWindow::kHiddenY, 0.0f});
    // Has to be set before the loop below, since MakeIcon parents each icon to popup's transform.
    popup = &window.AddComponent<PopupWindow>();
    popup->emptySlotTower = "Tower/Icon/Empty";
    for (int i = 0; i < static_cast<int>(PopupWindow::MaxTowerIconInGame); ++i) {
        icons.push_back(MakeIcon(i));
        popup->towerPopupIcons[static_cast<size_t>(i)] = icons.back().icon;
    }
}

TowerPlacementScene::IconWidgets TowerPlacementScene::MakeIcon(int index) {
    platform::GameObject& object =
        engine.CreateGameObject("Icon " + std::to_string(index), &popup->transform());
    // The explicit reference return type matters: a plain auto return would drop the reference and
    // try to return the object by value.
    auto child = [this, &object](const char* name) -> platform::GameObject& {
        return engine.CreateGameObject(name, &object.transform());
    };
    IconWidgets w;
    w.icon = &object.AddComponent<TowerIconInGame>();
    w.button = &object.AddComponent<platform::Button>();
    w.coolDownImage = &child("Cooldown").AddComponent<platform::Image>();
    w.coolDownImage->gameObject().SetActive(false);
    w.manaCostImage = &child("No Mana").AddComponent<platform::Image>();
    w.manaCostImage->gameObject().SetActive(false);
    w.cooldownText = &child("Cooldown Text").AddComponent<platform::Text>();
    w.level = &child("Level").AddComponent<platform::Text>();
    w.manaObject = &child("Mana");
    TowerIconInGame& icon = *w.icon;
    icon.icon = &child("Icon").AddComponent<platform::Image>();
    icon.background = &child("Background").AddComponent<platform::Image>();
    icon.coolDownImage = w.coolDownImage;
    icon.manaCostImage = w.manaCostImage;
    icon.cooldownText = w.cooldownText;
    // The cost text hangs under the mana object, so switching that object off hides the cost along
    // with it.
    icon.manaCostText =
        &engine.CreateGameObject("Cost", &w.manaObject->transform()).AddComponent<platform::Text>();
    icon.spawnButton = w.button;
    icon.manaObject = w.manaObject;
    icon.level = w.level;
    icon.defaultBackGround = "Tower/Back/Default";
    return w;
}

void TowerPlacementScene::MakeCastle() {
    CastleFactory::Collaborators c;
    c.selfCastelParent = selfParent;
    c.enemyCastelParent = enemyParent;
    c.popupWindow = popup;
    c.selfHpMpBars = selfBars.bars;
    c.enemyHpMpBars = enemyBars.bars;
    c.battleController = controller;
    castleFactory = std::make_unique<CastleFactory>(engine, c);
    auto castle = castleFactory->CreateSelf(CastleAt(*humans, 0));
    mana = castle->GetComponent<ManaController>();
}

// Turns a list of kinds into slots by position. A negative kind leaves its slot null, a short list
// leaves the remaining slots null, and entries beyond the last slot are ignored. The level is the
// position plus one: {0, -1, 1} gives a Ballista of level 1, a null slot and a Mortar of level 3.
// Other kinds must be valid indexes into the catalogue list.
PlayerBaseData::Towers TowerPlacementScene::Slots(const std::vector<int>& kinds) const {
    PlayerBaseData::Towers slots{};
    for (size_t i = 0; i < kinds.size() && i < slots.size(); ++i) {
        if (kinds[i] < 0) continue;
        const auto& data = catalogue->TowerAssets.towerDataList[static_cast<size_t>(kinds[i])];
        slots[i] = std::make_shared<PlayerTowerData>(data, static_cast<int>(i) + 1, 0, static_cast<int>(i));
    }
    return slots;
}

// Reaches the wanted value by subtracting the difference, so the change takes the same path as
// ordinary spending. From 50 to 5 it subtracts 45; from 3 to 5 it subtracts -2, which raises the
// pool.
void TowerPlacementScene::SetMana(int mp) { mana->SubtractMana(mana->MP - mp); }

platform::Vector2 TowerPlacementScene::ScreenOf(platform::Vector3 world) const {
    const platform::Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

void TowerPlacementScene::TapWorld(platform::Vector3 world) {
    const platform::Vector2 at = ScreenOf(world);
    engine.input().PointerDown(at);
    engine.input().PointerUp(at);
    engine.Step(1.0 / 60.0);
}

// Relies on the child named "Pad" that MakePlaces puts under each place, and looks among the own
// places only.
platform::MeshRenderer* TowerPlacementScene::Pad(size_t place) const {
    return selfPlaces[place]->Find("Pad")->gameObject().GetComponent<platform::MeshRenderer>();
}

}  // namespace varnhold::testing
