/*
 * Shows the terms dialog and records the player's consent. Open slides the panel in and darkens
 * the background; ConfirmTerms stores the answer, plays the reverse animation and calls Close when
 * it is over. Close gives up the modal state taken in Open and opens warWindow, if one is set.
 */
#include "menu/TermsServiceWindow.h"

#include "menu/PreferenceKeys.h"
#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/ui/Image.h"

namespace varnhold {

bool TermsServiceWindow::TermsAccepted(const platform::PlayerPrefs& prefs) {
    return prefs.HasKey(PreferenceKeys::Terms) && prefs.GetString(PreferenceKeys::Terms) != "false";
}

void TermsServiceWindow::Open() {
    platform::TweenManager& tweens = GetEngine().Tweens();
    PlaySound(TypeSoundEvent::OpenModalWindow);
    Show();
    BecomeModal();
    if (termsPanel) platform::TransformTweens::DOLocalMoveY(tweens, *termsPanel, kPanelShownY, kPanelSeconds);
    if (backGround) platform::WidgetTweens::DOColor(tweens, *backGround, backGroundColor, kPanelSeconds);
}

void TermsServiceWindow::ConfirmTerms() {
    platform::Engine& engine = GetEngine();
    // Saved before the animation starts, so the consent is kept even if the game ends while the
    // panel slides out.
    engine.Prefs().SetString(PreferenceKeys::Terms, "true");
    engine.Prefs().Save();
    platform::TweenManager& tweens = engine.Tweens();
    platform::Sequence hide = tweens.CreateSequence();
    if (termsPanel)
        hide.Insert(
            0.0f, platform::TransformTweens::DOLocalMoveY(tweens, *termsPanel, kPanelHiddenY, kPanelSeconds));
    if (backGround)
        hide.Insert(0.0f, platform::WidgetTweens::DOColor(tweens, *backGround, platform::Color::clear(),
                                                          kPanelSeconds));
    // Both tweens start at 0 and take 0.5 seconds, and the interval follows them. With neither
    // present the interval is doubled, so Close comes after 1 second in each case.
    hide.AppendInterval(termsPanel || backGround ? kPanelSeconds : 2.0f * kPanelSeconds);
    // The window may be destroyed before the sequence ends, so the callback holds a Ref and tests
    // it instead of using a bare this.
    hide.AppendCallback([self = platform::Ref<TermsServiceWindow>(this)] {
        if (self) self->Close();
    });
}

void TermsServiceWindow::OpenTerms() { GetEngine().application().OpenURL(termsOfUseAddress); }

void TermsServiceWindow::Close() {
    ClearModal();
    if (warWindow) warWindow->Open();
    Hide();
}

}  // namespace varnhold
