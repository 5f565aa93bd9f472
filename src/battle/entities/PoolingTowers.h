#pragma once
// Drags own towers between the own places: a drop on an empty place moves the tower, on a tower of the same
// kind and level merges the two into the next level, anywhere else puts it back; mirrors the opponent's
// moves.
#include <cstdint>

#include "battle/IPoolingTowers.h"
#include "battle/TowerPlaces.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"

namespace varnhold {

namespace platform {
class Camera;
class MeshRenderer;
class NetworkView;
}  // namespace platform
class BattleController;
class ISendMessageSpawnTower;
class NewTower;
class TowerFactory;

class PoolingTowers : public platform::Behaviour, public IPoolingTowers {
public:
    // Towers above this level do not merge any more.
    static constexpr int32_t kMaxMergeLvl = 2;
    // How far the dragged tower floats above its resting height, towards the camera.
    static constexpr float kDragLift = 0.5f;

    // --- scene data
    // Drop tolerance in world units on each of x and y.
    float ofset = 0.5f;
    platform::Material standartMaterial;
    platform::Material okMaterial;
    platform::Material notOkMaterial;
    // Own view for the mirror move; the one on this object when not set.
    platform::Ref<platform::NetworkView> view;

    // --- wired by Initialize
    TowerPlaces selfTowerPos;
    TowerPlaces enemyTowerPos;
    TowerFactory* towerFactory = nullptr;
    ISendMessageSpawnTower* sendMessage = nullptr;
    platform::Ref<BattleController> battleController;

    // --- drag state
    bool isPress = false;
    platform::Ref<platform::Camera> cam;
    platform::Ref<platform::GameObject> dragingGameObject;
    platform::Vector3 startPos;
    int32_t indexStartPos = -1;

    platform::EventHandler onTowersMerger;

    void Initialize(const TowerPlaces& selfTowerPos, const TowerPlaces& enemyTowerPos,
                    TowerFactory* towerFactory, ISendMessageSpawnTower* sendMessage,
                    BattleController* battleController) override;

    // The merge rule, shared with the bot: same kind, same level of at most 2, on different places.
    static bool CanPoolingTowers(const NewTower& a, const NewTower& b);
    static bool MayMerge(const NewTower& a, const NewTower& b) { return CanPoolingTowers(a, b); }

    void StartDrag(platform::GameObject& tower);
    void StopDrag();
    void ChekPooling();
    void MovingTowerMessage(int32_t startIndex, int32_t endIndex);
    // Remote-call receiver: the opponent moved a tower between its places.
    void EnemyMovingTower(int32_t indexTowerPos, int32_t indexTargetPos);

    // The first own place within `ofset` of a point on x and y; -1 when none.
    int32_t DropPlace(platform::Vector3 point) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BindReceiver();
    void ColourPlaces(const NewTower& dragged);
    void ResetPlaces();
    void SetPlaceMaterial(size_t index, const platform::Material& material);
    static platform::MeshRenderer* PlaceRenderer(const platform::Transform& place);
    int32_t IndexOfPlace(const platform::Transform* place) const;
    void FollowPointer();
    void ReturnTower();
    void MergerTower(int32_t k);
    void MovingTower(int32_t k);
    void SetPlaceCollider(int32_t index, bool enabled);

    bool receiverBound = false;
};

}  // namespace varnhold
