/*
 * Plays the loading text on timers and reports when it has run. SimulatedLoad activates the object
 * and starts AnimatedText, which steps through the rounds of dots, raises OnFinished and then has
 * Stop fade the text.
 */
#include "menu/LogoDataLoader.h"

#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/ui/Text.h"

namespace varnhold {

platform::Routine LogoDataLoader::SimulatedLoad() {
    isLoaded = true;
    co_await platform::WaitForSeconds(0.1f);
    gameObject().SetActive(true);
    animatedText = StartCoroutine(AnimatedText());
}

// SimulatedLoad has already set isLoaded, so LoadData normally plays one round. With two progress
// rounds that makes nine steps, at 0.3 seconds each about 2.7 seconds before OnFinished.
platform::Routine LogoDataLoader::AnimatedText() {
    co_await LoadData();
    for (int i = 0; i < 2; ++i) co_await Dots(kProgressText);
    OnFinished.Raise();
    Stop();
}

platform::Routine LogoDataLoader::LoadData() {
    while (!isLoaded) co_await Dots(kLoadingText);
    co_await Dots(kLoadingText);
}

platform::Routine LogoDataLoader::Dots(std::string status) {
    for (const char* dots : {".", "..", "..."}) {
        SetStatus(status + dots);
        co_await platform::WaitForSeconds(timeoutTextUpdate);
    }
}

void LogoDataLoader::Finish() {
    OnFinished.Raise();
    Stop();
}

void LogoDataLoader::Stop() {
    StopCoroutine(animatedText);
    if (statusText)
        platform::WidgetTweens::DOColor(GetEngine().Tweens(), *statusText, platform::Color::clear(),
                                        fadeDuration);
}

void LogoDataLoader::SetStatus(std::string value) {
    if (statusText) statusText->text = std::move(value);
}

}  // namespace varnhold
