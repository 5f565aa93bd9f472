/*
 * Holds the state behind the wheel's daily limit and countdown, together with the widgets that
 * show it. Initialize has to run first: it finds the account and connects the button's event to
 * Spin, while ClouseWindow and OnDestroy undo that connection. The widget references are tested
 * before use, so a panel lacking some of them still works with the rest.
 */
#pragma once
// The wheel's panel: the day's spin count, the countdown to the next free spin and the button's state.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/time/DateTime.h"
#include "util/ITimer.h"

namespace varnhold {

namespace platform {
class GameObject;
class Text;
}  // namespace platform
class PlayerAccount;
class IWarWindowView;
class SpinButton;

class SpinInfoPanel : public platform::Behaviour {
public:
    platform::Ref<platform::Text> description;
    platform::Ref<platform::Text> spinCount;
    platform::Ref<platform::Text> time;
    platform::Ref<SpinButton> button;
    platform::Ref<platform::GameObject> timerObject;
    platform::InterfaceRef<IWarWindowView> warWindow;
    std::string keyTimer = "Timer/SpinRemainingTime";
    std::string keyCountSpin = "Spin/CurrentCount";
    std::string keyLastSpinDay = "Spin/LastDaySpin";
    std::string freeSpinDescription = "Claim your daily free spin!";
    std::string earnDescription = "Earn more - spin the wheel!";
    static constexpr int maxSpinInDay = 4;
    static constexpr int hoursForNextSpin = 6;
    bool isInitiliaze = false;
    bool isAdsSpin = false;
    bool isSpinToday = false;
    platform::DateTime lastSpinTime;
    // Set on loading and on each spin, not counted down; the running value is the timer's.
    float remainingTimeInSeconds = 0.0f;
    int currentSpinCount = 0;
    // Null when no countdown was started, which SetupButton treats like an expired one.
    std::shared_ptr<ITimer> timer;
    // Not owned; null until Initialize finds an account.
    PlayerAccount* playerAccount = nullptr;

    void Initialize();
    void ClouseWindow();
    void Spin(bool isAds);
    void OnDestroy() override;

    bool isNextDay() const;

private:
    void ReadData();
    void StartTimer(float seconds);
    void SetupButton();
    void ShowFreeSpin();
    void ShowCountdown(bool shown);
    void DisplayCount();
    void Unsubscribe();
    bool subscribed = false;
    // Replaced timers still count down, as they were started.
    std::vector<std::shared_ptr<ITimer>> previousTimers;
};

}  // namespace varnhold
