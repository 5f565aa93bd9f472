/*
 * Counts down to the limited offer's end, worked out from the account's stored start time. The
 * purchase button is blocked when the time runs out or the offer is bought. Purchese stops the
 * countdown before it writes to the label they share.
 */
#include "menu/shop/LimitedOfferShop.h"

#include <cmath>

#include "account/GameConstant.h"
#include "menu/App.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "util/Timer.h"

namespace varnhold {

void LimitedOfferShop::StartTimer() {
    App* app = App::Instance(GetEngine());
    if (!app || !app->HasAccount() || !timerText) return;
    const platform::DateTime end = app->PlayerAccount().limitedOfferLastStartTime +
                                   platform::TimeSpan::FromHours(GameConstant::offerTime);
    // Rounded to whole seconds: 90.4 left starts the timer at 90.
    const float seconds = static_cast<float>(std::nearbyint((end - GetEngine().Now()).TotalSeconds()));
    if (timer) timer->ForceStop();
    timer = std::make_unique<Timer>(*this, *timerText, FormatType::HoursAndFullSecondsTitle, seconds);
    timer->SetTimeOut([this] { TimerEnded(); });
    timer->Start();
}

void LimitedOfferShop::TimerEnded() {
    timer->SetTimeOut(nullptr);
    if (purcheseButton) purcheseButton->interactable = false;
}

void LimitedOfferShop::StopTimer() {
    if (!timer) return;
    // Detached first, so the stop cannot lead to TimerEnded.
    timer->SetTimeOut(nullptr);
    timer->ForceStop();
}

void LimitedOfferShop::Purchese() {
    if (purcheseButton) purcheseButton->interactable = false;
    StopTimer();
    if (timerText) timerText->text = purcheseText;
}

}  // namespace varnhold
