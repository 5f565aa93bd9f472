/*
 * Registers the battle's templates and then the two scene builders, all fed from one shared set of
 * assets. Without assets or a catalogue it logs an error and registers nothing.
 */
#include "scenes/GameScenes.h"

#include <utility>

#include "battle/entities/ShellTemplates.h"
#include "battle/entities/TowerTemplates.h"
#include "battle/entities/UnitTemplates.h"
#include "platform/core/Engine.h"
#include "scenes/BattleScene.h"
#include "scenes/CastleTemplates.h"
#include "scenes/MenuScene.h"
#include "scenes/SceneAssets.h"

namespace varnhold {

void GameScenes::Register(platform::Engine& engine, std::shared_ptr<const SceneAssets> assets) {
    if (!assets || !assets->catalogue) {
        engine.Log().Error("GameScenes: no scene data; no scene is registered");
        return;
    }
    const Catalogue& catalogue = *assets->catalogue;
    CastleTemplates::Register(engine, catalogue);
    UnitTemplates::Register(engine, catalogue);
    ShellTemplates::Register(engine, catalogue);
    TowerTemplates::Register(engine, catalogue);
    BattleScene::RegisterTemplates(engine);
    // Each builder holds its own shared pointer to the assets, so they stay alive after this call
    // for as long as a scene can still be built from them.
    engine.Scenes().Register(kMenuIndex, kMenuName,
                             [assets](platform::Engine& e) { MenuScene::Build(e, *assets); });
    engine.Scenes().Register(kBattleIndex, kBattleName,
                             [assets](platform::Engine& e) { BattleScene::Build(e, *assets); });
}

}  // namespace varnhold
