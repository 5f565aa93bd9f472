/*
 * Opens the level-up window, fills in whichever of its two texts are set, plays the sound and
 * stores the pending level-up in the preferences.
 */
#include "battle/NextLevelWindow.h"

#include <fmt/format.h>

#include "menu/PreferenceKeys.h"
#include "menu/audio/AudioEngine.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace varnhold {

void NextLevelWindow::Initialize(int lvl, int mana) {
    Open();
    if (lvlText) lvlText->text = fmt::format("{0}", lvl);
    if (AudioEngine* audio = AudioEngine::Instance(GetEngine())) audio->Play(TypeSoundEvent::LvlUp);
    // A mana of 120 reads "Max Mana Increased to 120 points!".
    if (manaCountText) manaCountText->text = fmt::format("Max Mana Increased to {0} points!", mana);
    GetEngine().Prefs().SetInt(PreferenceKeys::LevelUp, 1);
}

void NextLevelWindow::Open() { Show(); }

void NextLevelWindow::Close() { Hide(); }

}  // namespace varnhold
