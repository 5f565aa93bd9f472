#pragma once
// A battle scene for tower placement: two tower kinds in the catalogue, six own and six opponent's places
// under a main camera, the tower window with its six icons, the place marker and the own castle's mana.
#include <array>
#include <memory>
#include <vector>

#include "../BattleTestScene.h"
#include "battle/TowerPlaces.h"
#include "battle/entities/OpenPopupWindowButton.h"
#include "battle/entities/PopupWindow.h"
#include "battle/entities/TowerIconInGame.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace varnhold::testing {

class TowerPlacementScene : public BattleTestScene {
public:
    // Tower kinds: 0 "Ballista" (damage 10, 1 attack/s, cost 5, cooldown 3 s), 1 "Mortar" (damage 15,
    // 0.5 attack/s, cost 500: never affordable, cooldown 5 s).
    static constexpr int kBallista = 0;
    static constexpr int kMortar = 1;
    static constexpr float kPlaceY = 2.0f;
    static constexpr float kEnemyPlaceY = -2.0f;

    struct IconWidgets {
        TowerIconInGame* icon = nullptr;
        platform::Button* button = nullptr;
        platform::Image* coolDownImage = nullptr;
        platform::Image* manaCostImage = nullptr;
        platform::Text* cooldownText = nullptr;
        platform::Text* level = nullptr;
        platform::GameObject* manaObject = nullptr;
    };

    TowerPlacementScene();

    platform::Camera* camera = nullptr;
    TowerPlaces selfPlaces;
    TowerPlaces enemyPlaces;
    std::array<OpenPopupWindowButton*, kTowerPlaceCount> placeButtons{};
    PopupWindow* popup = nullptr;
    std::vector<IconWidgets> icons;
    platform::GameObject* marker = nullptr;
    std::unique_ptr<CastleFactory> castleFactory;
    ManaController* mana = nullptr;

    // The base's slots: each entry a tower kind, or -1 for an empty slot.
    PlayerBaseData::Towers Slots(const std::vector<int>& kinds) const;
    void SetMana(int mp);
    // A press and release at the screen point of a world position, dispatched in one frame.
    void TapWorld(platform::Vector3 world);
    platform::Vector2 ScreenOf(platform::Vector3 world) const;
    platform::MeshRenderer* Pad(size_t place) const;
    void Frames(double seconds) { engine.Advance(seconds); }

private:
    void AddTowerKinds();
    void MakeCamera();
    TowerPlaces MakePlaces(const char* name, float y, bool own);
    void MakePopup();
    IconWidgets MakeIcon(int index);
    void MakeCastle();
};

}  // namespace varnhold::testing
