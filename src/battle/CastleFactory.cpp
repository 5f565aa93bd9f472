/*
 * Builds castles from templates and connects them to their mana pool, bars, network view and the
 * battle controller. The three Create methods share Place, which guarantees the components they
 * then use without null tests. CreateSelf also records the castle's id, name and level and waits
 * for onEnemyConnect to announce them. On the other peer CreateEnemy turns such an announcement
 * into a mirror, using the id for the view and the name to find the castle's data.
 */
#include "battle/CastleFactory.h"

#include <string>

#include "battle/BattleController.h"
#include "battle/Castle.h"
#include "battle/HpMpBars.h"
#include "battle/ISendMessageSpawnCastle.h"
#include "battle/ManaController.h"
#include "menu/App.h"
#include "platform/core/Engine.h"
#include "platform/room/NetworkView.h"
#include "platform/ui/Text.h"

namespace varnhold {

namespace {

// Identifies the factory's own subscription on the bootstrap's event.
constexpr char kAnnounceTagValue = 0;
// The address is the key, since no other object shares it; the value behind it does not matter.
const void* const kAnnounceTag = &kAnnounceTagValue;

// The first base whose castle carries `castleName`; null when none does.
const CastleData* FindCastle(const App* app, const std::string& castleName) {
    // A catalogue that is not there gives the same null as an unknown name, so CreateEnemy handles
    // both in one branch.
    if (app == nullptr || app->CatalogueRoots() == nullptr) return nullptr;
    for (const auto& base : app->BaseAssets())
        if (base && base->castle && base->castle->Name == castleName) return base->castle.get();
    return nullptr;
}

}  // namespace

CastleFactory::CastleFactory(platform::Engine& engine, const Collaborators& c)
    : engine(engine),
      selfCastelParent(c.selfCastelParent),
      enemyCastelParent(c.enemyCastelParent),
      popupWindow(c.popupWindow),
      unitButtons(c.unitButtons),
      selfHpMpBars(c.selfHpMpBars),
      enemyHpMpBars(c.enemyHpMpBars),
      sendMessageSpawnCastle(c.sendMessageSpawnCastle),
      battleController(c.battleController),
      enemyLvlText(c.enemyLvlText),
      onEnemyConnect(c.onEnemyConnect) {}

// The bootstrap's event outlives its factories, so a pending announcement can be withdrawn here.
CastleFactory::~CastleFactory() {
    if (announcing && onEnemyConnect != nullptr) onEnemyConnect->Unsubscribe(this, kAnnounceTag);
}

// Catalogue names already carry the folder; a bare name gets it, so no path is ever doubled.
std::string CastleFactory::TemplatePath(const CastleModel& model) {
    // "Castle/Stone" is returned unchanged, while "Stone" becomes "Castle/Stone".
    if (model.name.starts_with(kTemplateFolder)) return model.name;
    return kTemplateFolder + model.name;
}

platform::Ref<platform::GameObject> CastleFactory::Place(const PlayerCastleData& castleData,
                                                         platform::Transform* parent) {
    const auto& model = castleData.CastleTemplate();
    if (!model) {
        engine.Log().Error("CastleFactory: castle \"" + castleData.Name() + "\" has no template");
        return nullptr;
    }
    const platform::Template* entry = engine.Resources().Load(TemplatePath(*model));
    if (entry == nullptr) return nullptr;  // the library has logged the unknown path
    platform::Ref<platform::GameObject> made = engine.Instantiate(*entry, parent);
    if (!made) return nullptr;
    auto* castle = made->GetComponent<ICastle>();
    auto* pool = made->GetComponent<ManaController>();
    auto* netView = made->GetComponent<platform::NetworkView>();
    // The Create methods look these components up again and dereference them untested, so a new
    // required part has to be checked here. The instance is destroyed on failure, otherwise an
    // unwired castle would stay on the field.
    if (castle == nullptr || pool == nullptr || netView == nullptr) {
        engine.Log().Error("CastleFactory: template \"" + TemplatePath(*model) +
                           "\" lacks a castle, a mana pool or a network view");
        engine.Destroy(made.Get());
        return nullptr;
    }
    platform::Transform& t = made->transform();
    // With unit scale and no offset the castle takes its pose from the parent, whatever the
    // template had stored.
    t.SetLocalScale({1, 1, 1});
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(platform::Quaternion::identity());
    // Pool and view are set before any caller runs Initialize. SetView also binds the castle's
    // remote-call receivers, so they are ready before the view is registered under an id.
    castle->SetManaController(pool);
    castle->SetView(netView);
    return made;
}

platform::Ref<platform::GameObject> CastleFactory::CreateSelf(const PlayerCastleData& castleData) {
    platform::Ref<platform::GameObject> made = Place(castleData, selfCastelParent.Get());
    if (!made) return nullptr;
    auto* netView = made->GetComponent<platform::NetworkView>();
    // Has to come before ViewID is read below, because that id is what the other peer registers
    // its mirror under.
    netView->AllocateAndRegister();
    // The own pool is given the popup window and the unit buttons as listeners; the overload used
    // for the opposing castle has none.
    made->GetComponent<ManaController>()->Initialize(castleData, popupWindow, unitButtons, netView);
    made->GetComponent<ICastle>()->Initialize(castleData, selfHpMpBars.Get(), battleController.Get());
    if (battleController) battleController->selfCastle = made;
    ownCastleID = netView->ViewID();
    ownCastleName = castleData.Name();
    ownCastleLvl = CurrentBaseLevel();
    // A second CreateSelf while an announcement is pending does not subscribe again. The handler
    // reads the stored fields when it runs, so it then announces the newer castle.
    if (onEnemyConnect != nullptr && !announcing) {
        onEnemyConnect->Subscribe(this, kAnnounceTag, [this] { SendMessageSpawnCastle(); });
        announcing = true;
    }
    return made;
}

void CastleFactory::SendMessageSpawnCastle() {
    if (sendMessageSpawnCastle != nullptr)
        sendMessageSpawnCastle->SendMessageSpawnEnemyCastle(ownCastleID, ownCastleName, {0, 0, 0},
                                                            ownCastleLvl);
    // Withdrawing the subscription makes the announcement a single one per CreateSelf. A direct
    // call before the event fires also cancels the pending one.
    if (announcing && onEnemyConnect != nullptr) onEnemyConnect->Unsubscribe(this, kAnnounceTag);
    announcing = false;
}

platform::Ref<platform::GameObject> CastleFactory::CreateEnemy(int32_t viewID, const std::string& castleName,
                                                               platform::Vector3, int32_t lvl) {
    // The message carries only a name, so the castle's data comes from this device's own
    // catalogue. The lookup precedes every visible change: an unknown name leaves the level text
    // and the field as they were.
    const CastleData* known = FindCastle(App::Instance(engine), castleName);
    if (known == nullptr) {
        engine.Log().Error("CastleFactory: no base has a castle named \"" + castleName +
                           "\"; the opponent's castle is not built");
        return nullptr;
    }
    ShowEnemyLevel(lvl);
    PlayerCastleData castleData(lvl, *known);
    platform::Ref<platform::GameObject> made = Place(castleData, enemyCastelParent.Get());
    if (!made) return nullptr;
    auto* netView = made->GetComponent<platform::NetworkView>();
    // Adopts the id allocated on the other peer instead of a new one; remote calls sent through
    // one copy of the castle reach the other only if both share it.
    netView->RegisterAs(viewID);
    made->GetComponent<ManaController>()->Initialize(castleData, netView);
    auto* castle = made->GetComponent<ICastle>();
    castle->Initialize(castleData, enemyHpMpBars.Get(), battleController.Get());
    castle->RecolorEnemyFlags();
    if (battleController) battleController->enemyCastle = made;
    return made;
}

// Follows CreateEnemy from the level text on, but takes ready castle data, and the view gets a
// fresh id because no other peer has allocated one for this castle. The level text changes even
// when placing fails and null is returned.
platform::Ref<platform::GameObject> CastleFactory::CreateBot(const PlayerCastleData& castleData,
                                                             int32_t lvl) {
    ShowEnemyLevel(lvl);
    platform::Ref<platform::GameObject> made = Place(castleData, enemyCastelParent.Get());
    if (!made) return nullptr;
    auto* netView = made->GetComponent<platform::NetworkView>();
    netView->AllocateAndRegister();
    made->GetComponent<ManaController>()->Initialize(castleData, netView);
    auto* castle = made->GetComponent<ICastle>();
    castle->Initialize(castleData, enemyHpMpBars.Get(), battleController.Get());
    castle->RecolorEnemyFlags();
    if (battleController) battleController->enemyCastle = made;
    return made;
}

void CastleFactory::ShowEnemyLevel(int32_t lvl) {
    // Levels are stored from 0 and shown from 1: a stored 4 appears as 5.
    if (enemyLvlText) enemyLvlText->text = std::to_string(lvl + 1);
}

int32_t CastleFactory::CurrentBaseLevel() const {
    const App* app = App::Instance(engine);
    // Without an account or a current base the level falls back to 0, which the other peer
    // displays as 1.
    if (app == nullptr || !app->HasAccount()) return 0;
    const PlayerBaseData* base = app->PlayerAccount().GetCurrentBase();
    return base != nullptr ? base->baseLvl : 0;
}

}  // namespace varnhold
