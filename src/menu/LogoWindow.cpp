/*
 * Shows the logo while the loader runs, then hands over to the next window. Open subscribes Hide
 * to the loader's OnFinished, Hide builds a single sequence for the fade and the handover, and the
 * end of that sequence calls Close, which drops the subscriptions. A failed load stops the loader
 * and shows a notice, from which TryAgainLoad starts it again.
 */
#include "menu/LogoWindow.h"

#include "menu/App.h"
#include "menu/AuthManager.h"
#include "menu/LogoDataLoader.h"
#include "menu/NameWriteLineWindow.h"
#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace varnhold {

namespace {
FirestorManager* GatewayOf(platform::Engine& engine) {
    App* app = App::Instance(engine);
    return app && app->HasAccount() ? &app->PlayerAccount().Gateway() : nullptr;
}
}  // namespace

void LogoWindow::Open() {
    platform::Engine& engine = GetEngine();
    Show();
    BecomeMain();
    SetCatchesPointer(true);
    if (loader) {
        // Subscribed before the load starts, so its end cannot be missed.
        loader->OnFinished.Subscribe<&LogoWindow::Hide>(this);
        StartCoroutine(loader->SimulatedLoad());
    }
    if (failedLoadCanvasInfo) failedLoadCanvasInfo->SetActive(false);
    if (versionText) versionText->text = "v." + engine.application().version();
    if (logoIcon)
        platform::TransformTweens::DOLocalMoveY(engine.Tweens(), logoIcon->transform(), kLogoY, duration)
            .SetEase(platform::Ease::OutBack);
}

void LogoWindow::SetCatchesPointer(bool catches) {
    for (platform::Graphic* graphic :
         {static_cast<platform::Graphic*>(background.Get()), static_cast<platform::Graphic*>(logoIcon.Get()),
          static_cast<platform::Graphic*>(versionText.Get())})
        if (graphic) graphic->raycastTarget = catches;
}

void LogoWindow::Close() {
    // The base class must be named: a plain Hide() would call this class's own Hide and start the
    // fade again.
    Window::Hide();
    // Otherwise the next Open would add a second subscription beside this one.
    if (loader) loader->OnFinished.Unsubscribe<&LogoWindow::Hide>(this);
    if (FirestorManager* gateway = GatewayOf(GetEngine()))
        gateway->OnFailedLoad.Unsubscribe<&LogoWindow::FailedLoad>(this);
}

void LogoWindow::Hide() {
    // The fading logo lies over the window that opens; that window takes the pointer from now on.
    SetCatchesPointer(false);
    platform::TweenManager& tweens = GetEngine().Tweens();
    platform::Sequence fade = tweens.CreateSequence();
    bool first = true;
    auto add = [&](platform::Graphic* graphic) {
        if (!graphic) return;
        platform::Tween tween =
            platform::WidgetTweens::DOColor(tweens, *graphic, platform::Color::clear(), duration);
        // The first graphic is appended and the others join it, so they all fade over the same
        // seconds rather than in turn.
        first ? fade.Append(tween) : fade.Join(tween);
        first = false;
    };
    add(background.Get());
    add(logoIcon.Get());
    add(versionText.Get());
    // With no graphic to fade, an empty interval keeps the timing: at the default duration Close
    // still comes after 2.0 + 1.7 = 3.7 seconds.
    if (first) fade.AppendInterval(duration);
    // Placed at time 0, so the next window opens as the fade begins, not after it.
    fade.InsertCallback(0.0f, [this] { OpenNextWindow(); });
    fade.AppendInterval(kCloseAfterFade);
    fade.AppendCallback([this] { Close(); });
    // The callbacks hold a plain this, so the sequence is tied to a reference that turns false
    // once the window is gone.
    fade.SetLink([self = platform::Ref<LogoWindow>(this)] { return static_cast<bool>(self); });
}

void LogoWindow::OpenNextWindow() {
    const AuthManager* auth = AuthManager::authManager(GetEngine());
    // A new player without a name window falls through to the war window.
    if (auth && auth->newPlayer && nameWindow)
        nameWindow->Open();
    else if (warWindow)
        warWindow->Open();
}

void LogoWindow::SuccessLoad() {
    GetEngine().Tweens().DelayedCall(duration, [self = platform::Ref<LogoWindow>(this)] {
        if (self) self->Hide();
    });
}

void LogoWindow::FailedLoad() {
    isLoaded = false;
    // Ends the animated text, so it does not go on to raise OnFinished and hide the window under
    // the notice.
    if (loader) loader->Stop();
    if (failedLoadCanvasInfo) failedLoadCanvasInfo->SetActive(true);
}

void LogoWindow::TryAgainLoad() {
    if (failedLoadCanvasInfo) failedLoadCanvasInfo->SetActive(false);
    // FailedLoad does not go through Close, so the OnFinished subscription made in Open still
    // serves this attempt.
    if (loader) StartCoroutine(loader->SimulatedLoad());
}

}  // namespace varnhold
