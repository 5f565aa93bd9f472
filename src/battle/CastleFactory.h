#pragma once
// Puts castles on the field: the player's own, the bot's, and the mirror of the online opponent's.
#include <cstdint>
#include <string>

#include "account/owned/PlayerCastleData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Vector3.h"

namespace varnhold {

namespace platform {
class Engine;
class Text;
class Transform;
}  // namespace platform
class BattleController;
class HpMpBars;
class IManaListener;
class ISendMessageSpawnCastle;

class CastleFactory {
public:
    // Castle templates are registered in the engine's resources under this folder; see TemplatePath.
    static constexpr const char* kTemplateFolder = "Castle/";

    struct Collaborators {
        platform::Transform* selfCastelParent = nullptr;
        platform::Transform* enemyCastelParent = nullptr;
        IManaListener* popupWindow = nullptr;
        IManaListener* unitButtons = nullptr;
        HpMpBars* selfHpMpBars = nullptr;
        HpMpBars* enemyHpMpBars = nullptr;
        ISendMessageSpawnCastle* sendMessageSpawnCastle = nullptr;
        BattleController* battleController = nullptr;
        platform::Text* enemyLvlText = nullptr;
        // The bootstrap's OnEnemyConnect: the own castle is announced once the opponent is known.
        platform::EventHandler* onEnemyConnect = nullptr;
    };

    CastleFactory(platform::Engine& engine, const Collaborators& collaborators);
    ~CastleFactory();
    CastleFactory(const CastleFactory&) = delete;
    CastleFactory& operator=(const CastleFactory&) = delete;

    static std::string TemplatePath(const CastleModel& model);

    // Each returns the castle object, or null (with a log line) when the castle cannot be built.
    platform::Ref<platform::GameObject> CreateSelf(const PlayerCastleData& castleData);
    // The opponent's spawn message; `spawnPosition` is not used.
    platform::Ref<platform::GameObject> CreateEnemy(int32_t viewID, const std::string& castleName,
                                                    platform::Vector3 spawnPosition, int32_t lvl);
    platform::Ref<platform::GameObject> CreateBot(const PlayerCastleData& castleData, int32_t lvl);

    // Announces the own castle to the other peer, once.
    void SendMessageSpawnCastle();

    int32_t castleID() const { return ownCastleID; }
    const std::string& castleName() const { return ownCastleName; }
    int32_t castleLvl() const { return ownCastleLvl; }

private:
    // Instantiates the template under `parent` with a reset local pose and wires the castle's pool and
    // view; null when the template is unknown or lacks a part.
    platform::Ref<platform::GameObject> Place(const PlayerCastleData& castleData,
                                              platform::Transform* parent);
    void ShowEnemyLevel(int32_t lvl);
    int32_t CurrentBaseLevel() const;

    platform::Engine& engine;
    platform::Ref<platform::Transform> selfCastelParent;
    platform::Ref<platform::Transform> enemyCastelParent;
    IManaListener* popupWindow;
    IManaListener* unitButtons;
    platform::Ref<HpMpBars> selfHpMpBars;
    platform::Ref<HpMpBars> enemyHpMpBars;
    ISendMessageSpawnCastle* sendMessageSpawnCastle;
    platform::Ref<BattleController> battleController;
    platform::Ref<platform::Text> enemyLvlText;
    platform::EventHandler* onEnemyConnect;
    bool announcing = false;
    int32_t ownCastleID = 0;
    std::string ownCastleName;
    int32_t ownCastleLvl = 0;
};

}  // namespace varnhold
