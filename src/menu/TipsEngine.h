#pragma once
// Rotates the configured tips over two tip lines: every few seconds the shown tip slides out, the prepared
// one slides in, and the one that left is loaded with a tip not shown yet in this round.
#include <string>
#include <vector>

#include "menu/Tip.h"
#include "menu/TipSettings.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace varnhold {

class TipsEngine : public platform::Behaviour {
public:
    std::vector<platform::Ref<Tip>> tips;
    TipSettings tipSettings;
    float timeDuration = 7.0f;
    std::vector<std::string> readyTips;
    std::vector<std::string> showedTips;
    platform::RoutineHandle timerTips;
    bool isInitialized = false;
    bool isNeedShowTips = false;

    // Starts the rotation; does nothing while it runs.
    void ShowedTips();
    void StopShowedTips();

    // A routine ends with its object, so a hidden engine counts as stopped and can start again.
    void OnDisable() override;

private:
    platform::Routine TimerTips();
    void Advance(Tip& tip);
    // A tip not shown since the round began; a new round begins once all were shown.
    std::string RandomTip();
};

}  // namespace varnhold
