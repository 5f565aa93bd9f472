#pragma once
// The values of the battle scene "Game 1" as its data file gives them: clock, field, castles, tower
// places, camera, widgets and windows.
#include <array>
#include <string>

#include "battle/TowerPlaces.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace varnhold {

struct BattleSceneLayout {
    // A widget on the 1080x1920 canvas: an anchor point of the screen, the centre's offset from it, a size.
    struct Rect {
        platform::Vector2 anchor{0.5f, 0.5f};
        platform::Vector2 position;
        platform::Vector2 size{100.0f, 100.0f};
    };
    struct Text {
        Rect rect;
        int fontSize = 14;
        std::string text;
    };
    struct Button {
        Rect rect;
        std::string label;
        int fontSize = 14;
    };
    // A flat solid on the field (a pad or a marker), in the frame of its object.
    struct Solid {
        platform::Vector3 size{1.0f, 1.0f, 1.0f};
        platform::Color color;
    };
    struct Pose {
        platform::Vector3 position;
        platform::Vector3 rotation;  // Euler degrees
    };
    struct PlaceRow {
        platform::Vector3 rotation;
        std::array<platform::Vector3, kTowerPlaceCount> positions{};
    };
    struct Bars {
        Rect hp;
        Rect mp;
        Text hpText;
        Text mpText;
    };
    struct WinWindow {
        Rect panel;
        Text title;
        Text coinText;
        Text premiumCoinText;
        // The coin and the gem drawn beside the amounts won.
        Rect coinIcon;
        Rect premiumCoinIcon;
        Text lvlText;
        Rect lvlSlider;
        Text sliderText;
        Button button;
    };
    struct LoseWindow {
        Rect panel;
        Text title;
        Button button;
    };
    struct NextLevelWindow {
        Rect panel;
        Text lvlText;
        Text manaCountText;
        Button button;
    };
    // The tower window: where it stands when shown, and its six icons inside it.
    // Over the whole screen while the battle waits: the countdown, what it waits for, and the tips.
    struct WaitReconnectWindow {
        Rect panel;
        Text timer;
        Text description;
        Text tip;
    };
    struct TowerWindow {
        Rect panel;
        Rect firstIcon;
        platform::Vector2 iconStep;
        std::string emptySlotSprite;
        std::string defaultBackground;
        platform::Color emptyBackgroundColor;
    };

    // Seconds.
    int battleTime = 180;
    int startBattleTimerCount = 3;

    platform::Vector2 fieldSize{10.0f, 18.0f};
    float planeZ = 0.0f;
    float planeThickness = 0.1f;
    platform::Color planeColor;

    Pose firstCastle;
    Pose secondCastle;

    platform::Vector3 placeCollider{1.0f, 1.0f, 1.0f};
    Solid placePad;
    // The pad's tint while a tower is dragged: a place it may be dropped on, and one it may not.
    platform::Color placeOkColor;
    platform::Color placeNotOkColor;
    PlaceRow firstPlaces;
    PlaceRow secondPlaces;

    platform::Vector3 playerUnits;
    platform::Vector3 enemyUnits;
    Solid towerSpawnMarker;

    Pose camera;
    float fieldOfView = 60.0f;
    // Narrower screens keep the view as wide as at this aspect (0: the vertical view stays).
    float fitWidthAspect = 0.0f;
    // How the screen's widgets scale: 0 to the screen's width, 1 to its height.
    float canvasMatchWidthOrHeight = 0.5f;
    platform::Vector3 enemyCameraPos{0.0f, 10.6f, -10.0f};
    platform::Vector3 enemyCameraRot{25.0f, 0.0f, 180.0f};

    Bars selfBars;
    Bars enemyBars;
    Text battleTimerText;
    Text startBattleText;
    Text enemyNameText;
    Text enemyLvlText;
    Text enemyLvlCaption;  // says what the number is
    // Dark plates behind the clock and the opponent's level, so they read over the field.
    Rect battleTimerPanel;
    Rect enemyLvlPanel;
    Rect enemySkillImage;
    std::string enemySkillSprite;

    int unitButtonCount = 6;
    Rect firstUnitButton;
    platform::Vector2 unitButtonStep;
    // Inside each unit button: the level and mana badges and the seconds left of its cooldown.
    Rect unitLevelBadge;
    Rect unitManaBadge;
    Text unitCooldownText;
    int unitBadgeFontSize = 24;
    std::string emptyUnitSprite;

    WinWindow winWindow;
    LoseWindow loseWindow;
    NextLevelWindow nextLevelWindow;
    WaitReconnectWindow waitReconnectWindow;
    TowerWindow towerWindow;

    // How close (world units) a dragged tower must come to a place to land on it.
    float ofset = 0.5f;
};

}  // namespace varnhold
