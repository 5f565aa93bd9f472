/*
 * Drives the tip lines from a timer coroutine: each tick moves every line one state onward, and a
 * line that becomes Ready draws a new text. readyTips and showedTips split the configured tips
 * into those still to come and those already drawn in this round.
 */
#include "menu/TipsEngine.h"

#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"

namespace varnhold {

void TipsEngine::ShowedTips() {
    if (isInitialized) return;
    isNeedShowTips = true;
    // Each start is a new round: leftovers of a stopped one would let tips repeat early.
    readyTips = tipSettings.Tips;
    // Clearing this list matters because RandomTip refills from it, and old entries would come
    // back as duplicates.
    showedTips.clear();
    if (!tips.empty() && tips[0]) {
        tips[0]->SetTextTip(RandomTip());
        tips[0]->Display();
    }
    if (tips.size() > 1 && tips[1]) tips[1]->Ready(RandomTip());
    timerTips = StartCoroutine(TimerTips());
    isInitialized = true;
}

void TipsEngine::StopShowedTips() {
    if (!isInitialized) return;
    isInitialized = false;
    isNeedShowTips = false;
    StopCoroutine(timerTips);
    timerTips = {};
}

void TipsEngine::OnDisable() { StopShowedTips(); }

platform::Routine TipsEngine::TimerTips() {
    do {
        // Waiting comes first, so the tips set up by ShowedTips stay for a full period before the
        // first change.
        co_await platform::WaitForSeconds(timeDuration);
        for (const platform::Ref<Tip>& tip : tips)
            if (Tip* line = tip.Get()) Advance(*line);
    } while (isNeedShowTips);
}

void TipsEngine::Advance(Tip& tip) {
    switch (tip.StateTip) {
        case StateTip::Current:
            tip.Deactivate();
            break;
        case StateTip::Ready:
            tip.Display();
            break;
        case StateTip::Deactivate:
            tip.Ready(RandomTip());
            break;
    }
}

// Draws without repeats: with three tips, three calls empty readyTips and the fourth moves all
// three back. The last tip of one round may open the next. Without configured tips the result is
// an empty text.
std::string TipsEngine::RandomTip() {
    if (readyTips.empty()) {
        readyTips.insert(readyTips.end(), showedTips.begin(), showedTips.end());
        showedTips.clear();
    }
    if (readyTips.empty()) return {};
    const int32_t drawn = GetEngine().cosmeticRandom().Range(0, static_cast<int32_t>(readyTips.size()));
    // A draw outside the list falls back to the first tip; a negative one becomes a huge size_t
    // and fails the same test.
    const auto index = static_cast<size_t>(drawn) < readyTips.size() ? static_cast<size_t>(drawn) : 0;
    std::string tip = std::move(readyTips[index]);
    readyTips.erase(readyTips.begin() + static_cast<std::ptrdiff_t>(index));
    showedTips.push_back(tip);
    return tip;
}

}  // namespace varnhold
