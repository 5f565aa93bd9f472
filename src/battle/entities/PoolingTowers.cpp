/*
 * Carries one own tower from press to drop and replays the opponent's moves on the enemy places.
 * StartDrag records the tower, its position and its place; Update keeps it under the pointer until
 * StopDrag lets ChekPooling choose between a move, a merge and a return. isPress and
 * dragingGameObject hold the drag between those calls, so StopDrag without a started drag does
 * nothing. A move goes out as a pair of place indices, which EnemyMovingTower applies to the enemy
 * places of the receiving side.
 */
#include "battle/entities/PoolingTowers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "battle/BattleController.h"
#include "battle/ISendMessageSpawnTower.h"
#include "battle/RemoteCallNames.h"
#include "battle/entities/NewTower.h"
#include "battle/entities/OpenPopupWindowButton.h"
#include "battle/entities/TowerFactory.h"
#include "menu/audio/AudioEngine.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/room/NetworkView.h"

namespace varnhold {

namespace {

// Also rejects -1, the value IndexOfPlace and DropPlace use for no place.
bool ValidIndex(int32_t index) { return index >= 0 && static_cast<size_t>(index) < kTowerPlaceCount; }

}  // namespace

void PoolingTowers::Initialize(const TowerPlaces& self, const TowerPlaces& enemy, TowerFactory* factory,
                               ISendMessageSpawnTower* sender, BattleController* controller) {
    selfTowerPos = self;
    enemyTowerPos = enemy;
    towerFactory = factory;
    sendMessage = sender;
    battleController = controller;
    // Awake tries the same binding; whichever call first finds a view registers, and later ones
    // stop at receiverBound.
    BindReceiver();
}

void PoolingTowers::Awake() { BindReceiver(); }

void PoolingTowers::OnDestroy() {
    // The registered handler captures this, so it must not outlive the component.
    if (receiverBound && view) view->Methods().Unregister(RemoteCallNames::EnemyMovingTower);
    receiverBound = false;
}

void PoolingTowers::BindReceiver() {
    if (receiverBound) return;
    if (!view) view = GetComponent<platform::NetworkView>();
    // Without a view receiverBound stays false, which leaves a later call free to try again.
    if (!view) return;
    view->Methods().Register(RemoteCallNames::EnemyMovingTower,
                             [this](int32_t from, int32_t to) { EnemyMovingTower(from, to); });
    receiverBound = true;
}

// Two towers of level 2 may merge into level 3, but two of level 3 may not. Comparing the parents
// also rules out a tower paired with itself, which is how a drop back on its own place ends in a
// return.
bool PoolingTowers::CanPoolingTowers(const NewTower& a, const NewTower& b) {
    return a.assetID() == b.assetID() && a.towerGameLvl() == b.towerGameLvl() &&
           a.towerGameLvl() <= kMaxMergeLvl && a.transform().parent() != b.transform().parent();
}

// The place's other children (its pad, a marker) are not towers; a tower merged away this frame is gone.
int32_t PoolingTowers::IndexOfPlace(const platform::Transform* place) const {
    if (place == nullptr) return -1;
    // The index stored on the button wins; the search through the own places serves a place
    // without that component.
    if (auto* button = place->gameObject().GetComponent<OpenPopupWindowButton>()) return button->indexPos;
    for (size_t i = 0; i < selfTowerPos.size(); ++i)
        if (selfTowerPos[i].Get() == place) return static_cast<int32_t>(i);
    return -1;
}

void PoolingTowers::StartDrag(platform::GameObject& tower) {
    // A second press during a drag is ignored, since it would overwrite the start position and
    // index that the first tower needs for its return.
    if (isPress) return;
    auto* dragged = tower.GetComponent<NewTower>();
    if (dragged == nullptr) return;
    dragingGameObject = &tower;
    isPress = true;
    startPos = tower.transform().position();
    // Read while the tower is still parented to its old place; MovingTower changes the parent
    // later.
    indexStartPos = IndexOfPlace(tower.transform().parent());
    cam = platform::Camera::main(GetEngine());
    ColourPlaces(*dragged);
    dragged->Pause();
}

void PoolingTowers::ColourPlaces(const NewTower& dragged) {
    for (size_t i = 0; i < selfTowerPos.size(); ++i) {
        // The start place keeps its standard look: it is neither a move nor a merge.
        if (static_cast<int32_t>(i) == indexStartPos) continue;
        const NewTower* standing = NewTower::StandingOn(selfTowerPos[i].Get());
        const bool ok = standing == nullptr || CanPoolingTowers(dragged, *standing);
        SetPlaceMaterial(i, ok ? okMaterial : notOkMaterial);
    }
}

void PoolingTowers::ResetPlaces() {
    for (size_t i = 0; i < selfTowerPos.size(); ++i) SetPlaceMaterial(i, standartMaterial);
}

// The place's own renderer, else its pad: the first child that is not a tower.
platform::MeshRenderer* PoolingTowers::PlaceRenderer(const platform::Transform& place) {
    if (auto* own = place.gameObject().GetComponent<platform::MeshRenderer>()) return own;
    for (platform::Transform* child : place.Children()) {
        // Skipping towers keeps the colouring on the place itself instead of tinting the tower
        // that stands there.
        if (child->gameObject().GetComponent<NewTower>() != nullptr) continue;
        if (auto* pad = child->gameObject().GetComponentInChildren<platform::MeshRenderer>(true)) return pad;
    }
    return nullptr;
}

void PoolingTowers::SetPlaceMaterial(size_t index, const platform::Material& material) {
    const platform::Transform* place = selfTowerPos[index].Get();
    if (place == nullptr) return;
    if (platform::MeshRenderer* renderer = PlaceRenderer(*place)) renderer->material = material;
}

void PoolingTowers::Update() {
    if (!isPress) return;
    // Clearing the flag makes a later StopDrag return at once, so the colours have to be reset
    // here.
    if (!dragingGameObject) {
        // The tower went away under the pointer (the battle ended, say): nothing left to drop.
        isPress = false;
        ResetPlaces();
        return;
    }
    FollowPointer();
}

// Where the ray from the camera through the pointer meets the plane half a unit above the resting height.
void PoolingTowers::FollowPointer() {
    const platform::Input* input = platform::Input::Of(GetEngine());
    if (!cam) cam = platform::Camera::main(GetEngine());
    if (input == nullptr || !cam) return;
    const platform::Vector3 mouse = input->mousePosition();
    // A second point on the pointer's ray; together with the camera position it fixes the line to
    // follow.
    const platform::Vector3 w = cam->ScreenToWorldPoint({mouse.x, mouse.y, 1.0f});
    const platform::Vector3 c = cam->transform().position();
    const float z0 = startPos.z - kDragLift;
    if (c.z == w.z) return;  // a ray parallel to the plane never meets it
    // Solves the line for z = z0. With the camera at z -10, w at z -9 and z0 at -0.5, t is 8.5 /
    // -1 = -8.5; for c.x = 0 and w.x = 0.1 the tower lands at x = 0.1 + (-0.1)(-8.5) = 0.95.
    const float t = (z0 - w.z) / (c.z - w.z);
    dragingGameObject->transform().SetPosition({w.x + (c.x - w.x) * t, w.y + (c.y - w.y) * t, z0});
}

void PoolingTowers::StopDrag() {
    if (!isPress) return;
    isPress = false;
    if (auto* tower = dragingGameObject ? dragingGameObject->GetComponent<NewTower>() : nullptr)
        tower->UnPause();
    // Must run before dragingGameObject is cleared below, because the drop is worked out from that
    // tower's position.
    ChekPooling();
    ResetPlaces();
    dragingGameObject = nullptr;
}

// Tests a square, not a circle, and leaves z out, so the drag lift has no influence. With ofset
// 0.5 and a place at (2, 3), the point (2.4, 2.7) hits and (2.6, 3) misses. Where squares overlap,
// the lowest index wins.
int32_t PoolingTowers::DropPlace(platform::Vector3 point) const {
    for (size_t i = 0; i < selfTowerPos.size(); ++i) {
        const platform::Transform* place = selfTowerPos[i].Get();
        if (place == nullptr) continue;
        const platform::Vector3 at = place->position();
        if (std::fabs(point.x - at.x) <= ofset && std::fabs(point.y - at.y) <= ofset)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void PoolingTowers::ChekPooling() {
    if (!dragingGameObject) return;
    const int32_t k = DropPlace(dragingGameObject->transform().position());
    if (k < 0) return ReturnTower();
    // An occupied place goes to the merge, which itself falls back to a return when the two towers
    // do not match.
    if (NewTower::StandingOn(selfTowerPos[static_cast<size_t>(k)].Get()) != nullptr) return MergerTower(k);
    MovingTower(k);
}

void PoolingTowers::ReturnTower() {
    if (dragingGameObject) dragingGameObject->transform().SetPosition(startPos);
}

// An index of -1, an unset place or a place without a collider is passed over, so callers need not
// check the start index.
void PoolingTowers::SetPlaceCollider(int32_t index, bool enabled) {
    if (!ValidIndex(index) || !selfTowerPos[static_cast<size_t>(index)]) return;
    platform::GameObject& place = selfTowerPos[static_cast<size_t>(index)]->gameObject();
    if (auto* collider = place.GetComponent<platform::Collider>()) collider->SetEnabled(enabled);
}

void PoolingTowers::MergerTower(int32_t k) {
    NewTower* a = dragingGameObject ? dragingGameObject->GetComponent<NewTower>() : nullptr;
    NewTower* b = NewTower::StandingOn(selfTowerPos[static_cast<size_t>(k)].Get());
    // The rule is checked again here because the place colours are display only and do not
    // restrict where a tower can be dropped.
    if (a == nullptr || b == nullptr || !CanPoolingTowers(*a, *b)) return ReturnTower();
    // Damage adds up while attack speed is averaged: 10 and 14 with speeds 1 and 2 give 24 and
    // 1.5. The speeds come from the default values, not from a current one.
    const int32_t damage = a->damage() + b->damage();
    const float attackSpeed = (b->defaultAttackSpeed() + a->defaultAttackSpeed()) * 0.5f;
    if (towerFactory != nullptr) {
        // The target place is passed through this field, so it is set ahead of the creation call.
        towerFactory->spawnIndexPos = k;
        towerFactory->CreateSelf(a->assetID(), a->towerGameLvl() + 1, damage, attackSpeed);
    }
    // The start place is empty now and gets its collider back, while the merge place stays
    // occupied by the new tower.
    SetPlaceCollider(indexStartPos, true);
    SetPlaceCollider(k, false);
    platform::GameObject* gone[] = {&b->gameObject(), &a->gameObject()};
    // Both towers leave the controller's list before either is destroyed.
    if (battleController)
        for (platform::GameObject* tower : gone)
            battleController->RemoveTower(BattleSide::Self, platform::Ref<platform::GameObject>(tower));
    for (platform::GameObject* tower : gone) {
        if (sendMessage != nullptr)
            sendMessage->DestroyTower(tower);
        else
            GetEngine().Destroy(tower);
    }
    if (AudioEngine* audio = AudioEngine::Instance(GetEngine())) audio->Play(TypeSoundEvent::PulingTower);
    onTowersMerger.Raise();
}

void PoolingTowers::MovingTower(int32_t k) {
    platform::Transform* place = selfTowerPos[static_cast<size_t>(k)].Get();
    // Colliders follow occupancy: on for the place left behind, off for the one taken.
    SetPlaceCollider(indexStartPos, true);
    SetPlaceCollider(k, false);
    platform::Transform& tower = dragingGameObject->transform();
    tower.SetPosition(place->position());
    tower.SetParent(place);
    if (auto* moved = dragingGameObject->GetComponent<NewTower>()) moved->SetPlaceIndex(k);
    // Sent after the local move is complete; a merge does not use this message.
    MovingTowerMessage(indexStartPos, k);
}

void PoolingTowers::MovingTowerMessage(int32_t startIndex, int32_t endIndex) {
    if (view) view->Send(RemoteCallNames::EnemyMovingTower, {startIndex, endIndex});
}

void PoolingTowers::EnemyMovingTower(int32_t from, int32_t to) {
    // Indices come from the other peer: anything out of range is dropped.
    if (!ValidIndex(from) || !ValidIndex(to)) {
        GetEngine().Log().Error(
            fmt::format("PoolingTowers: no opponent's places {} and {} for a move; ignored", from, to));
        return;
    }
    platform::Transform* target = enemyTowerPos[static_cast<size_t>(to)].Get();
    NewTower* mirror = NewTower::StandingOn(enemyTowerPos[static_cast<size_t>(from)].Get());
    // A move from a place with no tower on it, or to an unset place, changes nothing.
    if (target == nullptr || mirror == nullptr) return;
    mirror->transform().SetPosition(target->position());
    mirror->transform().SetParent(target);
    mirror->SetPlaceIndex(to);
}

}  // namespace varnhold
