/*
 * Shows the window after a loss, plays the loss sound and has the battle controller check for a
 * level-up; a missing audio engine or controller skips just that step.
 */
#include "battle/LoseWindow.h"

#include "battle/BattleController.h"
#include "menu/GameSceneIds.h"
#include "menu/audio/AudioEngine.h"
#include "platform/core/Engine.h"

namespace varnhold {

void LoseWindow::Open() {
    Show();
    if (AudioEngine* audio = AudioEngine::Instance(GetEngine())) audio->Play(TypeSoundEvent::Lose);
    if (battleController) battleController->CheckLevelUp();
}

void LoseWindow::Close() { Hide(); }

void LoseWindow::LoadMenu() { GetEngine().Scenes().LoadScene(GameSceneIds::kMenuIndex); }

}  // namespace varnhold
