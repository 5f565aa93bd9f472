/*
 * Turns the layout's values into live engine objects and links them by pointers, so the battle
 * components reach their widgets, field anchors and each other through plain fields. A temporary
 * builder does this in one pass: the networked battle objects come first because later steps store
 * what they make in them, then the world, then the screen. Screen steps share the canvas and also
 * read back what earlier steps stored, so their order matters. Nearly all widgets go through one
 * helper that creates the object and its rectangle. The template registration stands apart and
 * uses no builder.
 */
#include "scenes/BattleScene.h"

#include <string>

#include "battle/BattleController.h"
#include "battle/BattleTimer.h"
#include "battle/DisconnectPlayerTrigger.h"
#include "battle/HpMpBars.h"
#include "battle/LoseWindow.h"
#include "battle/NextLevelWindow.h"
#include "battle/RoomMessageIntercepter.h"
#include "battle/WaitReconnectWindow.h"
#include "battle/WinWindow.h"
#include "battle/bot/Bot.h"
#include "battle/entities/MobIconInGame.h"
#include "battle/entities/OpenPopupWindowButton.h"
#include "battle/entities/PoolingTowers.h"
#include "battle/entities/PopupWindow.h"
#include "battle/entities/TowerIconInGame.h"
#include "battle/entities/UnitButtons.h"
#include "battle/setup/GameBootstrap.h"
#include "menu/Tip.h"
#include "menu/TipsEngine.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/room/NetworkView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/ButtonBinding.h"
#include "scenes/SceneAssets.h"
#include "tutorial/GameTutorialEngine.h"

namespace varnhold {

namespace {

using Layout = BattleSceneLayout;
using platform::GameObject;
using platform::Transform;

// The drawn icons of the two currencies, as the menu names them.
constexpr const char* kCoinSprite = "Icon/Coin";
constexpr const char* kGemSprite = "Icon/Gem";

// Builds one load of the scene; every reference it hands out points into that load.
class Builder {
public:
    // Keeps references only, and layout is a part of assets, so both arguments must outlive the
    // builder.
    Builder(platform::Engine& engine, const SceneAssets& assets)
        : engine(engine), assets(assets), layout(assets.battleScene) {}

    void Build();

private:
    // Leaving out the parent is how the top-level scene objects are made.
    GameObject& Make(const std::string& name, Transform* parent = nullptr) {
        return engine.CreateGameObject(name, parent);
    }
    void MakeCamera();
    void MakeField();
    void MakeBattleObjects();
    void MakeFieldAnchors();
    TowerPlaces MakePlaces(const std::string& name, const Layout::PlaceRow& row);
    void MakeMarker();
    void MakeScreen();
    // Hands the finished bars back through out, so one function serves both sides and the caller
    // decides which bootstrap field gets them.
    void MakeBars(const std::string& name, const Layout::Bars& bars, platform::Ref<HpMpBars>& out);
    void MakeUnitButtons();
    MobIconInGame& MakeUnitButton(int index, Transform& parent);
    void MakeTowerWindow();
    TowerIconInGame& MakeTowerIcon(int index, Transform& parent);
    void MakePoolingTowers(GameObject& object);
    void MakeWindows();
    void MakeTutorial();
    void MakeWinWindow();
    void MakeLoseWindow();
    void MakeNextLevelWindow();
    void MakeWaitReconnectWindow();
    TipsEngine& MakeTips(Transform& parent, const Layout::Text& line);
    void Wire();

    // Widgets.
    GameObject& Widget(const std::string& name, Transform& parent, const Layout::Rect& rect);
    platform::Text& MakeText(const std::string& name, Transform& parent, const Layout::Text& text);
    platform::Button& MakeButton(const std::string& name, Transform& parent, const Layout::Button& button);
    platform::Slider& MakeSlider(const std::string& name, Transform& parent, const Layout::Rect& rect);
    platform::Image& MakeImage(const std::string& name, Transform& parent, const Layout::Rect& rect);
    // A drawn icon that takes no press.
    void MakeIcon(const std::string& name, Transform& parent, const Layout::Rect& rect, const char* sprite);
    // The radial sweep over a button while it cools down.
    platform::Image& MakeCooldownImage(Transform& parent);
    // The marker value for filling the parent; Widget recognises it by its zero size.
    static Layout::Rect Stretch();
    // A solid the front end draws, on a child so its scale leaves the parent's frame alone.
    void MakeSolid(const std::string& name, Transform& parent, const Layout::Solid& solid);
    static void Pose(Transform& transform, const Layout::Pose& pose);

    platform::Engine& engine;
    const SceneAssets& assets;
    const Layout& layout;

    // Null until MakeBattleObjects has run; the other steps dereference these without a check.
    GameBootstrap* bootstrap = nullptr;
    BattleController* controller = nullptr;
    BattleTimer* timer = nullptr;
    RoomMessageIntercepter* intercepter = nullptr;
    // Set at the start of MakeScreen; the parent of the battle's widgets.
    Transform* canvas = nullptr;
    // Set by MakeTowerWindow and read by MakeTutorial to find the window's component.
    GameObject* towerWindow = nullptr;
};

// MakeBattleObjects must lead, since the camera, anchor, marker and screen steps write into the
// bootstrap, controller or timer. MakeFieldAnchors must come before MakeScreen, because the
// tutorial made there copies the first player's tower places out of the bootstrap.
void Builder::Build() {
    MakeBattleObjects();
    MakeCamera();
    MakeField();
    MakeFieldAnchors();
    MakeMarker();
    MakeScreen();
    Wire();
}

void Builder::MakeBattleObjects() {
    // Makes a top-level object whose network view already has its fixed id when the battle
    // component is added. Each object needs an id of its own, and both peers must use the same one
    // for the same object.
    auto withView = [this](const std::string& name, int32_t viewID) -> GameObject& {
        GameObject& object = Make(name);
        object.AddComponent<platform::NetworkView>().RegisterAs(viewID);
        return object;
    };
    controller =
        &withView("BattleController", BattleScene::kControllerViewID).AddComponent<BattleController>();
    timer = &withView("BattleTimer", BattleScene::kTimerViewID).AddComponent<BattleTimer>();
    intercepter = &withView("RoomMessageIntercepter", BattleScene::kIntercepterViewID)
                       .AddComponent<RoomMessageIntercepter>();
    bootstrap = &withView("GameBootstrap", BattleScene::kBootstrapViewID).AddComponent<GameBootstrap>();
    // Comes after the bootstrap is created, because MakePoolingTowers stores its component there.
    MakePoolingTowers(withView("Pooling Towers", BattleScene::kPoolingTowersViewID));
    // MakeScreen formats this same layout value for the clock's first text, so the display and the
    // timer start from the same number.
    timer->battleTime = layout.battleTime;
    timer->startBattleTimerCount = layout.startBattleTimerCount;
}

void Builder::MakeCamera() {
    GameObject& object = Make("Main Camera");
    object.tag = "MainCamera";
    platform::Camera& camera = object.AddComponent<platform::Camera>();
    camera.fieldOfView = layout.fieldOfView;
    camera.fitWidthAspect = layout.fitWidthAspect;
    Pose(object.transform(), layout.camera);
    // The scene camera itself stands at layout.camera. This second pose is only handed to the
    // bootstrap; nothing here applies it.
    bootstrap->enemyCameraPos = layout.enemyCameraPos;
    bootstrap->enemyCameraRot = layout.enemyCameraRot;
}

// Draws the ground and builds the walkable area from the same size and height. The navigation
// rectangle is given around the origin, and Field is left at its default pose, so moving Field
// would shift the drawn plane but not the area units walk on.
void Builder::MakeField() {
    GameObject& field = Make("Field");
    // With the default field of 10 by 18 this is (5, 9), so the walkable rectangle runs from (-5,
    // -9) to (5, 9).
    const platform::Vector2 half = layout.fieldSize * 0.5f;
    // Up is -z: the plane's body lies just below its surface.
    GameObject& plane = Make("Plane", &field.transform());
    // The box is centred on its position, so it is pushed half its thickness along +z. With planeZ
    // 0 and thickness 0.1 the centre is at 0.05 and the body spans 0 to 0.1, which leaves the
    // upper face exactly at planeZ, where navigation is built.
    plane.transform().SetLocalPosition({0.0f, 0.0f, layout.planeZ + layout.planeThickness * 0.5f});
    plane.transform().SetLocalScale({layout.fieldSize.x, layout.fieldSize.y, layout.planeThickness});
    plane.AddComponent<platform::MeshRenderer>().material = {"box", layout.planeColor};
    // The fewest avoidance samples: measured the only setting that leaves room for the game's own step.
    platform::CrowdSettings crowd;
    crowd.avoidanceQuality = 0;
    platform::NavigationWorld::Of(engine).Build(
        platform::NavMeshGeometry::Rectangle(-half, half, layout.planeZ), {}, crowd);
}

// Gives the bootstrap the transforms that castles, towers and units are placed by. They are empty
// objects apart from the tower places, which also carry a collider and a pad.
void Builder::MakeFieldAnchors() {
    GameObject& first = Make("First Castle");
    Pose(first.transform(), layout.firstCastle);
    GameObject& second = Make("Second Castle");
    Pose(second.transform(), layout.secondCastle);
    bootstrap->firstPlayerCastleParent = &first.transform();
    bootstrap->secondPlayerCastleParent = &second.transform();
    bootstrap->firstPlayerTowerPos = MakePlaces("First Tower Places", layout.firstPlaces);
    bootstrap->secondPlayerTowerPos = MakePlaces("Second Tower Places", layout.secondPlaces);
    GameObject& player = Make("Player Units");
    player.transform().SetPosition(layout.playerUnits);
    GameObject& enemy = Make("Enemy Units");
    enemy.transform().SetPosition(layout.enemyUnits);
    bootstrap->playerMobParent = &player.transform();
    bootstrap->enemyMobParent = &enemy.transform();
}

// Place i takes position i of the row, so the layout's order is the order of the returned array.
// The loop runs to the array's own size while indexing the row, so the two lengths have to agree.
TowerPlaces Builder::MakePlaces(const std::string& name, const Layout::PlaceRow& row) {
    GameObject& group = Make(name);
    TowerPlaces places;
    for (size_t i = 0; i < places.size(); ++i) {
        GameObject& place = Make("Place " + std::to_string(i), &group.transform());
        // Positions are set in world space, and the row's one rotation is shared by all its
        // places. The group object only keeps the hierarchy tidy and stays at its default pose.
        place.transform().SetPosition(row.positions[i]);
        place.transform().SetEulerAngles(row.rotation);
        // Pressing a place goes through this collider; the pad is only drawn.
        place.AddComponent<platform::BoxCollider>().size = layout.placeCollider;
        MakeSolid("Pad", place.transform(), layout.placePad);
        places[i] = &place.transform();
    }
    return places;
}

// The marker takes the rotation of the first player's places, so its glow lies on the field the
// same way their pads do. The glow is a child, so code that moves the marker does not disturb its
// scale or lift.
void Builder::MakeMarker() {
    GameObject& marker = Make("Tower Spawn Marker");
    marker.transform().SetEulerAngles(layout.firstPlaces.rotation);
    MakeSolid("Glow", marker.transform(), layout.towerSpawnMarker);
    // Starts hidden; the bootstrap holds the pointer needed to show it.
    marker.SetActive(false);
    bootstrap->towerSpawnPositionParticle = &marker;
}

// Builds the canvas and then what stands on it. The canvas pointer has to be set before the first
// widget, and both the unit buttons and the tower window must exist before MakeTutorial, which
// looks them up. Plates are created before the texts that read over them.
void Builder::MakeScreen() {
    GameObject& root = Make("Battle Canvas");
    root.AddComponent<platform::RectTransform>();
    root.AddComponent<platform::Canvas>().SetMatchWidthOrHeight(layout.canvasMatchWidthOrHeight);
    canvas = &root.transform();
    platform::Ref<HpMpBars> self;
    platform::Ref<HpMpBars> enemy;
    MakeBars("Self Bars", layout.selfBars, self);
    MakeBars("Enemy Bars", layout.enemyBars, enemy);
    bootstrap->selfHpMpBars = self;
    bootstrap->enemyHpMpBars = enemy;

    MakeImage("Battle Timer Panel", *canvas, layout.battleTimerPanel);
    MakeImage("Enemy Lvl Panel", *canvas, layout.enemyLvlPanel);
    MakeText("Enemy Lvl Caption", *canvas, layout.enemyLvlCaption);
    timer->battleTimerText = &MakeText("Battle Timer", *canvas, layout.battleTimerText);
    // Shows the full battle time from the start, rather than the layout's placeholder, before the
    // timer first updates the text.
    timer->battleTimerText->text = BattleTimer::FormatTime(layout.battleTime);
    GameObject& start = Widget("Start Canvas", *canvas, Stretch());
    platform::Canvas& startCanvas = start.AddComponent<platform::Canvas>();
    // The start countdown gets its own sorting layer, so it stays above the ordinary widgets made
    // after it. The reconnect window uses order 2 and so covers it.
    startCanvas.overrideSorting = true;
    startCanvas.sortingOrder = 1;
    timer->startCanvas = &startCanvas;
    timer->startBattleText = &MakeText("Start Battle Text", start.transform(), layout.startBattleText);

    bootstrap->enemyName = &MakeText("Enemy Name", *canvas, layout.enemyNameText);
    bootstrap->enemyLvl = &MakeText("Enemy Lvl", *canvas, layout.enemyLvlText);
    platform::Image& skill = MakeImage("Enemy Skill", *canvas, layout.enemySkillImage);
    skill.sprite = layout.enemySkillSprite;
    skill.SetEnabled(false);  // shown once the opponent's skill is known
    bootstrap->enemySkillImage = &skill;
    MakeUnitButtons();
    MakeTowerWindow();
    MakeWindows();
    MakeTutorial();
}

// The group fills the canvas, so the layout's bar and text rectangles are measured against the
// whole screen and not against each other.
void Builder::MakeBars(const std::string& name, const Layout::Bars& bars, platform::Ref<HpMpBars>& out) {
    GameObject& group = Widget(name, *canvas, Stretch());
    HpMpBars& made = group.AddComponent<HpMpBars>();
    made.hpSlider = &MakeSlider("HP", group.transform(), bars.hp);
    made.mpSlider = &MakeSlider("MP", group.transform(), bars.mp);
    made.hpText = &MakeText("HP Text", group.transform(), bars.hpText);
    made.mpText = &MakeText("MP Text", group.transform(), bars.mpText);
    out = &made;
}

// The order of mobsIcons is the order on screen, and MakeTutorial relies on it to pick the first
// button. A count of zero leaves the list empty.
void Builder::MakeUnitButtons() {
    GameObject& row = Widget("Unit Buttons", *canvas, Stretch());
    UnitButtons& buttons = row.AddComponent<UnitButtons>();
    for (int i = 0; i < layout.unitButtonCount; ++i)
        buttons.mobsIcons.push_back(&MakeUnitButton(i, row.transform()));
    bootstrap->unitButtons = &buttons;
}

MobIconInGame& Builder::MakeUnitButton(int index, Transform& parent) {
    Layout::Rect rect = layout.firstUnitButton;
    // Buttons are spaced evenly from the first. With a step of (150, 0), for example, button 2
    // stands 300 to the right of button 0.
    rect.position = rect.position + layout.unitButtonStep * static_cast<float>(index);
    GameObject& object = Widget("Unit Button " + std::to_string(index), parent, rect);
    MobIconInGame& icon = object.AddComponent<MobIconInGame>();
    icon.empty = layout.emptyUnitSprite;
    Transform& at = object.transform();
    icon.background = &MakeImage("Background", at, Stretch());
    icon.icon = &MakeImage("Icon", at, Stretch());
    // The button sits on the same object as the icon component, so the whole rectangle is the
    // press area and the images below are only its look.
    icon.spawnButton = &object.AddComponent<platform::Button>();
    icon.cooldownImage = &MakeCooldownImage(at);
    icon.cooldownText = &MakeText("Cooldown Text", at, layout.unitCooldownText);
    platform::Image& mana = MakeImage("Mana", at, layout.unitManaBadge);
    icon.manaObject = &mana;
    // A child of the badge, so the number moves and hides together with it. The level text below
    // is nested in its badge for the same reason.
    icon.manaCostText = &MakeText("Mana Cost", mana.transform(), {Stretch(), layout.unitBadgeFontSize, ""});
    GameObject& levelBadge = Widget("Level", at, layout.unitLevelBadge);
    icon.levelObj = &levelBadge;
    icon.level = &MakeText("Level Text", levelBadge.transform(), {Stretch(), layout.unitBadgeFontSize, ""});
    // Created last, as a half-transparent black veil over the finished button.
    platform::Image& noMana = MakeImage("No Mana", at, Stretch());
    noMana.color = platform::Color(0.0f, 0.0f, 0.0f, 0.5f);
    icon.noMana = &noMana;
    return icon;
}

// The window stands in a holder at its shown place: it slides between the holder's origin and far above.
void Builder::MakeTowerWindow() {
    const Layout::TowerWindow& data = layout.towerWindow;
    GameObject& holder = Widget("Tower Window Holder", *canvas, data.panel);
    GameObject& object = Widget("Tower Window", holder.transform(), Stretch());
    towerWindow = &object;
    // Hidden by position, not by deactivation: the window stays active and waits at kHiddenY. This
    // has to follow Widget, which places the rectangle at its parent's origin, the shown position.
    object.transform().SetLocalPosition({0.0f, PopupWindow::kHiddenY, 0.0f});
    MakeImage("Panel", object.transform(), Stretch()).color = platform::Color(0.1f, 0.1f, 0.15f, 0.85f);
    PopupWindow& window = object.AddComponent<PopupWindow>();
    window.emptySlotTower = data.emptySlotSprite;
    // The number of icons comes from PopupWindow's own constant, not from the layout, because it
    // must match the size of the array being filled.
    for (size_t i = 0; i < PopupWindow::MaxTowerIconInGame; ++i)
        window.towerPopupIcons[i] = &MakeTowerIcon(static_cast<int>(i), object.transform());
    bootstrap->popupWindow = &window;
}

// Built like a unit button, but the cooldown sweep and the mana veil start as inactive objects,
// and the badges are sized from the icon and not from the layout.
TowerIconInGame& Builder::MakeTowerIcon(int index, Transform& parent) {
    const Layout::TowerWindow& data = layout.towerWindow;
    Layout::Rect rect = data.firstIcon;
    rect.position = rect.position + data.iconStep * static_cast<float>(index);
    GameObject& object = Widget("Tower Icon " + std::to_string(index), parent, rect);
    TowerIconInGame& icon = object.AddComponent<TowerIconInGame>();
    icon.defaultBackGround = data.defaultBackground;
    icon.emptyBackgroundColor = data.emptyBackgroundColor;
    Transform& at = object.transform();
    icon.background = &MakeImage("Background", at, Stretch());
    icon.icon = &MakeImage("Icon", at, Stretch());
    icon.spawnButton = &object.AddComponent<platform::Button>();
    platform::Image& cooldown = MakeCooldownImage(at);
    cooldown.color = platform::Color(0.0f, 0.0f, 0.0f, 0.6f);
    cooldown.gameObject().SetActive(false);
    icon.coolDownImage = &cooldown;
    // Badge sizes follow the icon's width. For a width of 200 the cooldown text is 200 by 80 and
    // the mana badge is 60 square, its centre 30 inward from the (1, 1) corner, so its edges meet
    // the icon's. The level text does the same at the (0, 1) corner.
    const float side = rect.size.x;
    icon.cooldownText =
        &MakeText("Cooldown Text", at, {{{0.5f, 0.5f}, {0.0f, 0.0f}, {side, side * 0.4f}}, 48, ""});
    platform::Image& noMana = MakeImage("No Mana", at, Stretch());
    noMana.color = platform::Color(0.0f, 0.0f, 0.0f, 0.5f);
    noMana.gameObject().SetActive(false);
    // manaCostImage is the dark veil; the badge that carries the number is manaObject.
    icon.manaCostImage = &noMana;
    platform::Image& mana =
        MakeImage("Mana", at, {{1.0f, 1.0f}, {-side * 0.15f, -side * 0.15f}, {side * 0.3f, side * 0.3f}});
    icon.manaObject = &mana.gameObject();
    icon.manaCostText = &MakeText("Mana Cost", mana.transform(), {Stretch(), 24, ""});
    icon.level = &MakeText(
        "Level", at, {{{0.0f, 1.0f}, {side * 0.15f, -side * 0.15f}, {side * 0.3f, side * 0.3f}}, 24, ""});
    return icon;
}

// The drag shows a place's pad in one of three looks; the pad's own colour is the look at rest.
void Builder::MakePoolingTowers(GameObject& object) {
    // The materials use the same box shape as MakeSolid, so switching a pad between them changes
    // only its colour. Keep the resting one equal to placePad's colour, or pads would look
    // different after the first drag.
    PoolingTowers& pooling = object.AddComponent<PoolingTowers>();
    pooling.ofset = layout.ofset;
    pooling.standartMaterial = {"box", layout.placePad.color};
    pooling.okMaterial = {"box", layout.placeOkColor};
    pooling.notOkMaterial = {"box", layout.placeNotOkColor};
    bootstrap->poolingTowers = &pooling;
}

// The next level window is made after the two result windows because it opens on top of them.
void Builder::MakeWindows() {
    MakeWinWindow();
    MakeLoseWindow();
    MakeNextLevelWindow();
    MakeWaitReconnectWindow();
}

// The result windows share one pattern: build the widgets, give the component its texts and the
// controller, bind the button, hand the window to the controller, and deactivate the object last.
// The controller then holds a ready window that only needs activating.
void Builder::MakeWinWindow() {
    const Layout::WinWindow& data = layout.winWindow;
    GameObject& object = Widget("Win Window", *canvas, data.panel);
    MakeImage("Panel", object.transform(), Stretch());
    WinWindow& window = object.AddComponent<WinWindow>();
    Transform& at = object.transform();
    MakeText("Title", at, data.title);
    window.coinText = &MakeText("Coins", at, data.coinText);
    window.premiumCoinText = &MakeText("Gems", at, data.premiumCoinText);
    // The icons are fixed pictures, so no pointer to them is kept; only the amounts beside them
    // are filled in later.
    MakeIcon("Coin Icon", at, data.coinIcon, kCoinSprite);
    MakeIcon("Gem Icon", at, data.premiumCoinIcon, kGemSprite);
    window.lvlText = &MakeText("Level", at, data.lvlText);
    window.lvlSlider = &MakeSlider("Level Bar", at, data.lvlSlider);
    window.sliderText = &MakeText("Level Bar Text", at, data.sliderText);
    window.battleController = controller;
    ButtonBinding::OnClick(MakeButton("Continue", at, data.button), window, &WinWindow::LoadMenu);
    controller->winWindow = &window;
    object.SetActive(false);
}

void Builder::MakeLoseWindow() {
    const Layout::LoseWindow& data = layout.loseWindow;
    GameObject& object = Widget("Lose Window", *canvas, data.panel);
    MakeImage("Panel", object.transform(), Stretch());
    LoseWindow& window = object.AddComponent<LoseWindow>();
    MakeText("Title", object.transform(), data.title);
    window.battleController = controller;
    // The binding targets this window instance, so button and window belong to the same object
    // tree and are built for one load.
    ButtonBinding::OnClick(MakeButton("Continue", object.transform(), data.button), window,
                           &LoseWindow::LoadMenu);
    controller->loseWindow = &window;
    object.SetActive(false);
}

void Builder::MakeNextLevelWindow() {
    const Layout::NextLevelWindow& data = layout.nextLevelWindow;
    GameObject& object = Widget("Next Level Window", *canvas, data.panel);
    // It opens over the result window: a shade over the whole screen keeps that window's title from showing
    // through and its button from taking presses until this one is closed.
    MakeImage("Shade", object.transform(), {{0.5f, 0.5f}, {0.0f, 0.0f}, {8000.0f, 8000.0f}}).color = {
        0.0f, 0.0f, 0.0f, 0.6f};
    // The shade before it is a child of the panel, so a stretched rectangle would cover only the
    // panel. That is why it has an explicit 8000 by 8000 size, far beyond the 1080 by 1920 canvas.
    MakeImage("Panel", object.transform(), Stretch()).sprite = "UI/Panel/Panel";
    NextLevelWindow& window = object.AddComponent<NextLevelWindow>();
    window.lvlText = &MakeText("Level", object.transform(), data.lvlText);
    window.manaCountText = &MakeText("Mana", object.transform(), data.manaCountText);
    ButtonBinding::OnClick(MakeButton("Close", object.transform(), data.button), window,
                           &NextLevelWindow::Close);
    controller->lvlUpWindow = &window;
    object.SetActive(false);
}

// The tutorial's steps are drawn over the battle screen and under nothing else but the waiting window.
void Builder::MakeTutorial() {
    GameObject& object = Make("Tutorial");
    GameTutorialEngine& tutorial = object.AddComponent<GameTutorialEngine>();
    // Points into the caller's assets and not at a copy, so the assets have to live as long as the
    // tutorial may read them, well past the builder.
    tutorial.tutorialScriptable = &assets.battleTutorial;
    GameObject& layer = Widget("Tutorial Canvas", *canvas, Stretch());
    tutorial.instantiateCanvas = &layer.transform();
    tutorial.towerPlace = bootstrap->firstPlayerTowerPos;
    // The first button becomes the one the tutorial has the player use, and the rest are collected
    // as held. With six buttons, 0 is the spawn button and 1 to 5 are held; with none, both stay
    // empty.
    for (const auto& icon : bootstrap->unitButtons->mobsIcons) {
        if (!tutorial.unitSpawnButtonObject)
            tutorial.unitSpawnButtonObject = &icon->gameObject();
        else
            tutorial.heldUnitButtons.push_back(&icon->gameObject());
    }
    // Needs MakeTowerWindow to have run: towerWindow is dereferenced here, and the component it
    // returns is used without a check.
    auto* window = towerWindow->GetComponent<PopupWindow>();
    tutorial.popupWindow = window;
    if (window->towerPopupIcons[0]) tutorial.towerSpawnButton = &window->towerPopupIcons[0]->gameObject();
    bootstrap->tutorialEngine = &tutorial;
}

// A dim layer over the whole screen, so that nothing under it takes a tap while the battle waits.
void Builder::MakeWaitReconnectWindow() {
    const Layout::WaitReconnectWindow& data = layout.waitReconnectWindow;
    GameObject& object = Widget("Wait Reconnect Window", *canvas, Stretch());
    platform::Canvas& layer = object.AddComponent<platform::Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = 2;
    // Stretched over the whole screen and left as a target for presses, which is what stops taps
    // from reaching the widgets below.
    MakeImage("Backdrop", object.transform(), Stretch()).color = platform::Color(0.0f, 0.0f, 0.0f, 0.6f);
    platform::Image& panel = MakeImage("Panel", object.transform(), data.panel);
    panel.color = platform::Color(0.12f, 0.14f, 0.2f, 1.0f);
    WaitReconnectWindow& window = object.AddComponent<WaitReconnectWindow>();
    window.description = &MakeText("Description", panel.transform(), data.description);
    window.description->horizontalOverflow = platform::Text::HorizontalWrapMode::Wrap;
    window.timer = &MakeText("Timer", panel.transform(), data.timer);
    window.tipsEngine = &MakeTips(panel.transform(), data.tip);
    window.battleController = controller;
    // Both the controller and the bootstrap get the same window, so either can show it.
    controller->waitReconnectWindow = &window;
    bootstrap->waitReconnectWindow = &window;
    object.SetActive(false);
}

// Two lines that take turns: one shown, one waiting off to the right.
TipsEngine& Builder::MakeTips(Transform& parent, const Layout::Text& line) {
    // The layout's rectangle places the holder, and both lines stretch to fill it, so they share
    // one size and differ only in their horizontal position.
    GameObject& holder = Widget("Tips", parent, line.rect);
    TipsEngine& tips = holder.AddComponent<TipsEngine>();
    tips.tipSettings = assets.tipSettings;
    for (int i = 0; i < 2; ++i) {
        GameObject& object = Widget("Tip " + std::to_string(i), holder.transform(), Stretch());
        // Both lines start at the off-screen position; no tip is visible until one is moved in.
        object.transform().SetLocalPosition({Tip::deactivatePosX, 0.0f, 0.0f});
        Tip& tip = object.AddComponent<Tip>();
        tip.tipText = &MakeText("Tip Text", object.transform(), {Stretch(), line.fontSize, ""});
        tip.tipText->horizontalOverflow = platform::Text::HorizontalWrapMode::Wrap;
        tips.tips.push_back(&tip);
    }
    return tips;
}

// Closes the loops between the battle objects. The pointers run both ways, for example controller
// to timer and timer to controller, so they can only be set once all the objects exist.
void Builder::Wire() {
    controller->gameBootstrap = bootstrap;
    controller->battleTimer = timer;
    timer->battleController = controller;
    bootstrap->battleController = controller;
    bootstrap->battleTimer = timer;
    bootstrap->roomMessageIntercepter = intercepter;
    // These two factories let the bootstrap add components while knowing only their interfaces.
    // They capture nothing, so they stay valid after the builder is gone. The object passed in
    // owns the new component, and the returned pointer is only a view of it.
    bootstrap->addBot = [](GameObject& owner) -> IBot* { return &owner.AddComponent<Bot>(); };
    bootstrap->addPlaceButton = [](GameObject& place) -> IOpenPopupWindowButton* {
        return &place.AddComponent<OpenPopupWindowButton>();
    };
    // An empty list leaves humanBase as it was; front() on an empty list would be undefined. The
    // catalogue pointer itself was checked before the builder was made.
    if (!assets.catalogue->BaseAssets.empty()) bootstrap->humanBase = assets.catalogue->BaseAssets.front();
}

// The common base of the widgets. A fixed rectangle puts both anchors on one point, so the size
// delta is the size itself and the position is the offset from that point. A stretched one spans
// anchors (0, 0) to (1, 1) with no delta, so it follows its parent's size.
GameObject& Builder::Widget(const std::string& name, Transform& parent, const Layout::Rect& rect) {
    GameObject& object = Make(name, &parent);
    auto& rt = object.AddComponent<platform::RectTransform>();
    // Both sides must be exactly zero; a size of (200, 0) is still taken literally. A stretched
    // rectangle's anchor and position are ignored. Layout rectangles default to 100 by 100, so one
    // left unset becomes a small centred box and does not fill its parent.
    const bool stretched = rect.size.x == 0.0f && rect.size.y == 0.0f;
    rt.SetAnchorMin(stretched ? platform::Vector2{0.0f, 0.0f} : rect.anchor);
    rt.SetAnchorMax(stretched ? platform::Vector2{1.0f, 1.0f} : rect.anchor);
    rt.SetSizeDelta(stretched ? platform::Vector2{0.0f, 0.0f} : rect.size);
    rt.SetAnchoredPosition(stretched ? platform::Vector2{0.0f, 0.0f} : rect.position);
    return object;
}

// A zero size stands for "fill the parent".
Layout::Rect Builder::Stretch() { return {{0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}}; }

platform::Text& Builder::MakeText(const std::string& name, Transform& parent, const Layout::Text& text) {
    GameObject& object = Widget(name, parent, text.rect);
    platform::Text& made = object.AddComponent<platform::Text>();
    made.fontSize = text.fontSize;
    made.text = text.text;
    made.alignment = platform::TextAnchor::MiddleCenter;
    // Texts often lie over buttons; as a press target the label would catch the tap meant for what
    // is beneath it.
    made.raycastTarget = false;
    return made;
}

platform::Button& Builder::MakeButton(const std::string& name, Transform& parent,
                                      const Layout::Button& button) {
    GameObject& object = Widget(name, parent, button.rect);
    // The image gives the button a visible face and an area that presses can hit, since its label
    // takes none.
    object.AddComponent<platform::Image>();
    platform::Button& made = object.AddComponent<platform::Button>();
    MakeText("Label", object.transform(), {Stretch(), button.fontSize, button.label});
    return made;
}

platform::Slider& Builder::MakeSlider(const std::string& name, Transform& parent, const Layout::Rect& rect) {
    GameObject& object = Widget(name, parent, rect);
    object.AddComponent<platform::Image>();
    platform::Slider& slider = object.AddComponent<platform::Slider>();
    slider.interactable = false;  // bars show values; the player does not drag them
    return slider;
}

platform::Image& Builder::MakeCooldownImage(Transform& parent) {
    platform::Image& cooldown = MakeImage("Cooldown", parent, Stretch());
    cooldown.type = platform::Image::Type::Filled;
    cooldown.fillMethod = platform::Image::FillMethod::Radial360;
    // The sweep starts empty, so nothing is covered until a cooldown sets the amount; 0.25 would
    // cover a quarter turn.
    cooldown.SetFillAmount(0.0f);
    return cooldown;
}

void Builder::MakeIcon(const std::string& name, Transform& parent, const Layout::Rect& rect, const char* sprite) {
    platform::Image& icon = MakeImage(name, parent, rect);
    icon.sprite = sprite;
    // Keeps the picture from blocking presses on whatever lies under it.
    icon.raycastTarget = false;
}

platform::Image& Builder::MakeImage(const std::string& name, Transform& parent, const Layout::Rect& rect) {
    return Widget(name, parent, rect).AddComponent<platform::Image>();
}

void Builder::MakeSolid(const std::string& name, Transform& parent, const Layout::Solid& solid) {
    GameObject& object = Make(name, &parent);
    object.transform().SetLocalScale(solid.size);
    // Lifts the box by half its height so that it stands on the parent's origin: a height of 0.2
    // is raised by 0.1. The lift is along the parent's own y axis, so the parent's rotation
    // decides which way that points on the field.
    object.transform().SetLocalPosition({0.0f, solid.size.y * 0.5f, 0.0f});
    object.AddComponent<platform::MeshRenderer>().material = {"box", solid.color};
}

// Sets the pose in world space, with the rotation in Euler degrees, so a parent's own pose does
// not add to it.
void Builder::Pose(Transform& transform, const Layout::Pose& pose) {
    transform.SetPosition(pose.position);
    transform.SetEulerAngles(pose.rotation);
}

}  // namespace

void BattleScene::RegisterTemplates(platform::Engine& engine) {
    // One path serves as both the lookup key and the template's name, so whoever instantiates the
    // object must use the same constant. Registration has to happen before the first
    // instantiation.
    engine.Resources().Register(GameBootstrap::kDisconnectTriggerPath,
                                {GameBootstrap::kDisconnectTriggerPath, [](platform::GameObject& object) {
                                     // Runs for each new instance. No fixed id is given here,
                                     // unlike the scene objects, because each peer makes its own.
                                     object.AddComponent<platform::NetworkView>();
                                     object.AddComponent<DisconnectPlayerTrigger>();
                                 }});
}

void BattleScene::Build(platform::Engine& engine, const SceneAssets& assets) {
    // Checked before anything is created, so a missing catalogue leaves an empty scene and a log
    // entry, not a half-built one that fails in Wire, where the catalogue is dereferenced.
    if (!assets.catalogue) {
        engine.Log().Error("BattleScene: no catalogue; the battle scene stays empty");
        return;
    }
    // The builder lives only for this statement. What it made belongs to the engine, and the links
    // between the objects do not pass through the builder.
    Builder(engine, assets).Build();
}

}  // namespace varnhold
