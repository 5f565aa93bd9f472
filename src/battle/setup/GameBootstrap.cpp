/*
 * Wires a battle scene together in a fixed order and runs the handshake of a room battle. Start
 * reads the battle type first, because the side of the field follows from it, then makes the
 * factories, connects messaging, and creates the own castle before the buttons and popup that need
 * its ManaController. The opponent comes last and is a tutorial, a bot or the other peer.
 * OnEnemyConnect is the shared signal: the timer subscribes to it, the castle and unit factories
 * get its address, and EnemyConnect raises it once. Absent collaborators are logged through
 * Missing and their steps skipped.
 */
#include "battle/setup/GameBootstrap.h"

#include <fmt/format.h>

#include "account/GameConstant.h"
#include "account/PlayerAccount.h"
#include "battle/BattleController.h"
#include "battle/BattleTimer.h"
#include "battle/Castle.h"
#include "battle/CastleFactory.h"
#include "battle/IBot.h"
#include "battle/IDisconnectTrigger.h"
#include "battle/IGameTutorialEngine.h"
#include "battle/IManaListener.h"
#include "battle/IOpenPopupWindowButton.h"
#include "battle/IPoolingTowers.h"
#include "battle/IPopupWindow.h"
#include "battle/ManaController.h"
#include "battle/RemoteCallNames.h"
#include "battle/RoomMessageIntercepter.h"
#include "battle/entities/TowerFactory.h"
#include "battle/entities/UnitButtons.h"
#include "battle/entities/UnitFactory.h"
#include "menu/App.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomClient.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace varnhold {

using Names = RemoteCallNames;

namespace {

// A value outside the three cases falls through to the last return, so the log line at the end of
// Start still has a text.
const char* BattleTypeName(BattleType type) {
    switch (type) {
        case BattleType::PvP:
            return "PvP";
        case BattleType::PvE:
            return "PvE";
        case BattleType::Tutorial:
            return "Tutorial";
    }
    return "unknown battle type";
}

}  // namespace

// Constructor and destructor are defined here because the class holds unique_ptr members to
// factories that its header only forward-declares; destroying them needs the full types included
// above.
GameBootstrap::GameBootstrap() = default;
GameBootstrap::~GameBootstrap() = default;

// Receivers are bound before Start so that a remote call can find them early. Start and
// OnlineInitialize repeat the call, which does nothing once bound and tries again if there was no
// view yet.
void GameBootstrap::Awake() { BindReceivers(); }

void GameBootstrap::OnDestroy() {
    // The registered lambdas capture this object, so they must leave the view's method table
    // before it goes.
    UnbindReceivers();
    // The timer keeps a pointer to this event for leaving it; the event goes with this object.
    if (battleTimer && battleTimer->onEnemyConnect == &OnEnemyConnect) {
        OnEnemyConnect.Unsubscribe<&BattleTimer::Initialize>(battleTimer.Get());
        battleTimer->onEnemyConnect = nullptr;
    }
}

// Returns void so that a step can log and leave in one statement, as in "return Missing(...)". It
// does not stop the set-up; the caller decides what to skip.
void GameBootstrap::Missing(const std::string& what) const {
    GetEngine().Log().Error("GameBootstrap: " + what);
}

// Null without an App or while the App has no account; HasAccount is asked before the account
// reference is taken.
PlayerAccount* GameBootstrap::Account() const {
    App* app = App::Instance(GetEngine());
    return app != nullptr && app->HasAccount() ? &app->PlayerAccount() : nullptr;
}

PlayerBaseData* GameBootstrap::CurrentBase() const {
    PlayerAccount* account = Account();
    return account != nullptr ? account->GetCurrentBase() : nullptr;
}

// Looked up through the own castle at each call, so it is null until CreateOwnCastle has
// succeeded. Steps that pass it on must run after that one.
ManaController* GameBootstrap::manaController() const {
    return ownCastle ? ownCastle->GetComponent<ManaController>() : nullptr;
}

// Against the computer the local player is always first. In PvP the room's actor number decides:
// actor 1 gets the first side, actor 2 the second.
bool GameBootstrap::IsFirstSide() const {
    if (battleType == BattleType::PvE || battleType == BattleType::Tutorial) return true;
    return GetEngine().Room().LocalActorNumber() == 1;
}

const TowerPlaces& GameBootstrap::OwnPlaces() const {
    return IsFirstSide() ? firstPlayerTowerPos : secondPlayerTowerPos;
}

const TowerPlaces& GameBootstrap::EnemyPlaces() const {
    return IsFirstSide() ? secondPlayerTowerPos : firstPlayerTowerPos;
}

void GameBootstrap::Start() {
    BindReceivers();
    // Without an App nothing further is made, and the factory getters keep returning null.
    if (!ReadBattleType()) return;
    if (battleTimer) {
        battleTimer->onEnemyConnect = &OnEnemyConnect;
        OnEnemyConnect.Subscribe<&BattleTimer::Initialize>(battleTimer.Get());
    } else {
        Missing("no battle timer; the battle clock does not run");
    }
    if (battleController) battleController->gameStage = GameStage::Start;
    PlaceCamera();
    // This local hides the TowerFactory member of the same name, which is why other methods reach
    // the factory through towerFactory(). It holds the account's towers for the popup.
    const PlayerBaseData::Towers towers = CollectBaseTowers();
    CreateFactories();
    InitializeMessaging();
    CreateOwnCastle();
    InitializeUnitButtons();
    InitializePopup(towers);
    InitializeTowerPlaces();
    StartOpponent();
    GetEngine().Log().Info(BattleTypeName(battleType));
}

bool GameBootstrap::ReadBattleType() {
    App* app = App::Instance(GetEngine());
    if (app == nullptr) {
        Missing("no App on this device; the battle is not set up");
        return false;
    }
    // Must be set before any call of IsFirstSide, which reads it; the camera, the parents and the
    // tower places all follow from that answer.
    battleType = app->battleType();
    app->TypeScene = TypeScene::Game;
    return true;
}

void GameBootstrap::PlaceCamera() {
    if (IsFirstSide()) return;  // the scene placed the camera for the first side
    platform::Camera* camera = platform::Camera::main(GetEngine());
    if (camera == nullptr) return Missing("no main camera to turn to the second side");
    camera->transform().SetRotation(platform::Quaternion::Euler(enemyCameraRot));
    camera->transform().SetPosition(enemyCameraPos);
}

PlayerBaseData::Towers GameBootstrap::CollectBaseTowers() const {
    // Value-initialised, so places that get no tower stay null, as does the whole array when there
    // is no account or base.
    PlayerBaseData::Towers towers{};
    PlayerAccount* account = Account();
    const PlayerBaseData* base = CurrentBase();
    if (account == nullptr || base == nullptr) return towers;
    size_t next = 0;
    for (const auto& tower : account->Inventory) {
        if (!tower || tower->baseIndex != base->numberBase) continue;
        // A base has six places; a damaged account with more must not overrun them.
        if (next == towers.size()) {
            Missing("the base holds more than six towers; the others stay out of the battle");
            break;
        }
        // Towers are packed in inventory order without gaps: with current base 1 and inventory
        // towers of bases 1, 2 and 1, places 0 and 1 are filled and the other four stay null.
        towers[next++] = tower;
    }
    return towers;
}

void GameBootstrap::CreateFactories() {
    const bool first = IsFirstSide();
    // For the second side the two parents swap, so "self" in the factories means the local player
    // on both devices.
    platform::Transform* ownParent = (first ? firstPlayerCastleParent : secondPlayerCastleParent).Get();
    platform::Transform* enemyParent = (first ? secondPlayerCastleParent : firstPlayerCastleParent).Get();

    CastleFactory::Collaborators castle;
    castle.selfCastelParent = ownParent;
    castle.enemyCastelParent = enemyParent;
    // The popup doubles as a mana listener if its class implements that interface; otherwise, or
    // without a popup, the cast gives null.
    castle.popupWindow = dynamic_cast<IManaListener*>(popupWindow.Get());
    castle.unitButtons = unitButtons.Get();
    castle.selfHpMpBars = selfHpMpBars.Get();
    castle.enemyHpMpBars = enemyHpMpBars.Get();
    castle.sendMessageSpawnCastle = roomMessageIntercepter.Get();
    castle.battleController = battleController.Get();
    castle.enemyLvlText = enemyLvl.Get();
    // The factories get the address of this object's event. It is declared before them in the
    // class, so it is destroyed after them.
    castle.onEnemyConnect = &OnEnemyConnect;
    castles = std::make_unique<CastleFactory>(GetEngine(), castle);

    UnitFactory::Collaborators unit;
    unit.selfCastelParent = ownParent;
    unit.enemyCastelParent = enemyParent;
    // The containers follow the local player, not the side.
    unit.selfMobsStorage = playerMobParent.Get();
    unit.enemyMobsStorage = enemyMobParent.Get();
    if (humanBase) unit.mobsAssets = humanBase->mobAssets;
    unit.senderMessageEnemy = roomMessageIntercepter.Get();
    unit.battleController = battleController.Get();
    unit.onEnemyConnect = &OnEnemyConnect;
    unit.enemySkillImage = enemySkillImage.Get();
    units = std::make_unique<UnitFactory>(GetEngine(), unit);

    TowerFactory::Collaborators tower;
    tower.selfSpawnTowerPositions = OwnPlaces();
    tower.enemySpawnTowerPositions = EnemyPlaces();
    tower.poolingTowers = poolingTowers.Get();
    tower.sendMessageSpawnTower = roomMessageIntercepter.Get();
    tower.selfMobs = playerMobParent.Get();
    tower.enemyMobs = enemyMobParent.Get();
    tower.battleController = battleController.Get();
    towers = std::make_unique<TowerFactory>(GetEngine(), tower);
}

// Runs after CreateFactories because it hands out raw pointers to the factories, and before the
// first castle because CastleFactory uses the intercepter as its spawn sender.
void GameBootstrap::InitializeMessaging() {
    if (battleController)
        battleController->Initialize(units.get());
    else
        Missing("no battle controller; the battle cannot end");
    if (roomMessageIntercepter)
        roomMessageIntercepter->Initialize(units.get(), castles.get(), towers.get(), battleController.Get());
    else
        Missing("no message intercepter; nothing reaches the other peer");
}

void GameBootstrap::CreateOwnCastle() {
    const PlayerBaseData* base = CurrentBase();
    if (base == nullptr) return Missing("the account has no current base; no own castle");
    if (!humanBase || !humanBase->castle) return Missing("no human base with a castle; no own castle");
    // The level comes from the player's account, the castle's own data from the catalogue's human
    // base.
    PlayerCastleData castleData(base->baseLvl, *humanBase->castle);
    ownCastle = castles->CreateSelf(castleData);
}

void GameBootstrap::InitializeUnitButtons() {
    if (!unitButtons) return Missing("no unit buttons; units cannot be called");
    const PlayerBaseData* base = CurrentBase();
    if (base == nullptr) return;
    // Static, so a reference to the empty list stays valid after this method returns.
    static const std::vector<std::shared_ptr<MobData>> none;
    unitButtons->Initialize(base->chouenMobData, humanBase ? humanBase->mobAssets : none, units.get(),
                            manaController());
}

void GameBootstrap::InitializePopup(const PlayerBaseData::Towers& towers) {
    if (!popupWindow) return Missing("no tower popup; towers cannot be chosen");
    // The mana controller is null here when no own castle could be made; the popup is still
    // initialised.
    popupWindow->Initialize(towers, manaController(), towerFactory(), towerSpawnPositionParticle.Get());
}

void GameBootstrap::InitializeTowerPlaces() {
    if (poolingTowers)
        poolingTowers->Initialize(OwnPlaces(), EnemyPlaces(), towerFactory(), roomMessageIntercepter.Get(),
                                  battleController.Get());
    else
        Missing("no tower pooling; towers cannot be dragged or merged");
    if (!addPlaceButton) return Missing("no tower place buttons; the places do not open the popup");
    const TowerPlaces& places = OwnPlaces();
    for (size_t index = 0; index < places.size(); ++index) {
        // A missing place skips only itself and the rest keep their numbers: without place 3, the
        // next button still gets index 4.
        if (!places[index]) {
            Missing(fmt::format("tower place {} is missing", index));
            continue;
        }
        IOpenPopupWindowButton* button = addPlaceButton(places[index]->gameObject());
        if (button == nullptr) continue;
        button->Initialize(towerFactory(), popupWindow.Get(), static_cast<int>(index), battleController.Get(),
                           towerSpawnPositionParticle.Get());
    }
}

// playOnline counts only for PvP. PvE, and PvP with the flag off, both get the bot.
void GameBootstrap::StartOpponent() {
    if (battleType == BattleType::Tutorial)
        StartTutorial();
    else if (battleType == BattleType::PvP && playOnline)
        OnlineInitialize();  // the clock starts once the peers know each other
    else
        StartBot();
}

void GameBootstrap::StartBot() {
    // With no peer to wait for, the clock starts at once instead of on OnEnemyConnect, and it runs
    // even when no bot can be made.
    if (battleTimer) battleTimer->Initialize();
    if (!addBot) return Missing("no bot in this build; the opponent does not play");
    IBot* made = addBot(gameObject());
    // Stored before the null check, so bot() reports null when the scene made none.
    botPlayer = made;
    if (made == nullptr) return;
    Castle* playerCastle = ownCastle ? ownCastle->GetComponent<Castle>() : nullptr;
    made->InitializeBot(towerFactory(), units.get(), castles.get(), playerCastle, battleController.Get(),
                        secondPlayerTowerPos, enemyName.Get());
}

void GameBootstrap::StartTutorial() {
    if (const PlayerBaseData* base = CurrentBase()) {
        platform::Ref<platform::GameObject> enemy = castles->CreateBot(base->castleData, 0);
        // The tutorial opponent is built from the player's own castle data, then its HP is
        // replaced by kTutorialCastleHP, 2000, whatever the castle's level. The order matters: the
        // castle must exist before its HP can be set.
        if (ICastle* castle = enemy ? enemy->GetComponent<ICastle>() : nullptr)
            castle->SetHP(kTutorialCastleHP);
    } else {
        Missing("the account has no current base; no tutorial castle");
    }
    if (battleTimer) battleTimer->TutorialInitialize();
    if (tutorialEngine)
        tutorialEngine->InitializeTutorial(units.get(), towerFactory(), poolingTowers.Get(),
                                           battleController.Get());
    else
        Missing("no tutorial engine; the tutorial steps do not run");
    if (enemyName) enemyName->text = GameConstant::GetBotName(GetEngine().random());
}

// --- room handshake

void GameBootstrap::BindReceivers() {
    // The flag keeps the methods from being registered twice. Without a view the method returns
    // with the flag still false, so a later call can bind.
    if (receiversBound) return;
    if (!roomView) roomView = GetComponent<platform::NetworkView>();
    if (!roomView) return;
    platform::RemoteMethodTable& methods = roomView->Methods();
    methods.Register(Names::EnemyConnect, [this]() { EnemyConnect(); });
    // The string argument selects the receiving overload of SetEnemyName; the overload without
    // arguments is the one that sends the local name.
    methods.Register(Names::SetEnemyName, [this](std::string name) { SetEnemyName(name); });
    methods.Register(Names::InitEnemyDisconnectRrigger,
                     [this](int32_t viewId) { InitEnemyDisconnectRrigger(viewId); });
    receiversBound = true;
}

void GameBootstrap::UnbindReceivers() {
    platform::NetworkView* own = roomView.Get();
    // With the view already gone there is no table left to clean, so nothing is unregistered.
    if (!receiversBound || own == nullptr) return;
    for (const char* method : {Names::EnemyConnect, Names::SetEnemyName, Names::InitEnemyDisconnectRrigger})
        own->Methods().Unregister(method);
    receiversBound = false;
}

void GameBootstrap::Send(const char* method, std::vector<platform::RemoteArg> args) {
    if (roomView)
        roomView->Send(method, std::move(args));
    else
        Missing(fmt::format("no room view; \"{}\" not sent", method));
}

void GameBootstrap::OnlineInitialize() {
    BindReceivers();
    // Both subscriptions are made before the call goes out, so the peer's answer finds them in
    // place.
    OnEnemyConnect.Subscribe<&GameBootstrap::InitializeDisconnectTrigger>(this);
    OnEnemyConnect.Subscribe<kSendName>(this);
    Send(Names::EnemyConnect);
}

void GameBootstrap::EnemyConnect() {
    // Each side answers only its first call, so the exchange ends once both have heard from the other.
    if (enemyConnected) return;
    // Set before the event is raised, so subscribers that ask isEnemyConnect() see true and a
    // nested call returns at once. Example: A calls B; B raises its event and answers; A raises
    // its own and answers; B ignores that second call.
    enemyConnected = true;
    OnEnemyConnect.Raise();
    Send(Names::EnemyConnect);
}

void GameBootstrap::InitializeDisconnectTrigger() {
    // Leaves the event first, so the heartbeat object is made once, even if instantiation fails
    // below.
    OnEnemyConnect.Unsubscribe<&GameBootstrap::InitializeDisconnectTrigger>(this);
    platform::Engine& engine = GetEngine();
    platform::RoomView* made =
        engine.Room().Instantiate(kDisconnectTriggerPath, {0, 0, 0}, platform::Quaternion::identity());
    if (made == nullptr) return;  // the room service has logged why
    InitializeTrigger(engine.ObjectFromHandle(made->ObjectHandle()), "own");
    selfTriggerID = made->ViewId();
    // The view id exists only after Instantiate, so the peer can be told just now. It looks the
    // object up by this id in InitEnemyDisconnectRrigger.
    Send(Names::InitEnemyDisconnectRrigger, {selfTriggerID});
}

void GameBootstrap::InitEnemyDisconnectRrigger(int32_t viewId) {
    platform::Engine& engine = GetEngine();
    const platform::RoomView* found = engine.Room().FindView(viewId);
    if (found == nullptr) return Missing(fmt::format("no heartbeat object with view {}", viewId));
    // The opponent's own heartbeat only: a peer must not make this side watch one of its own objects.
    if (found->IsMine() || found->OwnerActorNumber() == 0)
        return Missing(fmt::format("view {} is not the opponent's heartbeat; ignored", viewId));
    // Recorded only after the ownership checks, so enemyDisconnectTriggerID() stays 0 when a first
    // id is refused.
    enemyTriggerID = viewId;
    InitializeTrigger(engine.ObjectFromHandle(found->ObjectHandle()), "opponent's");
}

void GameBootstrap::InitializeTrigger(platform::GameObject* object, const char* whose) {
    // A handle that led to no object and an object without the component end in the same log line;
    // "whose" tells the two heartbeats apart.
    IDisconnectTrigger* trigger = object != nullptr ? object->GetComponent<IDisconnectTrigger>() : nullptr;
    if (trigger == nullptr)
        return Missing(fmt::format("the {} heartbeat object has no trigger to start", whose));
    trigger->Initialize(battleController.Get(), waitReconnectWindow.Get());
}

void GameBootstrap::SetEnemyName() {
    PlayerAccount* account = Account();
    // Without an account an empty name is sent, so the peer's receiver still runs and records the
    // start of the battle.
    Send(Names::SetEnemyName, {account != nullptr ? account->NickName : std::string()});
    OnEnemyConnect.Unsubscribe<kSendName>(this);
}

void GameBootstrap::SetEnemyName(const std::string& name) {
    // The label is optional: without it the battle's start is still recorded in the account below.
    if (enemyName) enemyName->text = name;
    // Counted as lost until the battle records its result, so a battle that never ends is a loss.
    if (PlayerAccount* account = Account()) account->AddStartBattleResult(name);
}

}  // namespace varnhold
