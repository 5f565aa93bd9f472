/*
 * Tracks the player's energy, regaining it by elapsed clock time at start and on resuming, and by
 * a waiting routine in between. Spending and adding change the value, report it to the gateway,
 * remember it in saveValue and only then raise ChangeEnergy, so listeners see settled state.
 */
#include "account/EnergyController.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "account/FirestorManager.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"

namespace varnhold {

using platform::DateTime;

// In the initialisers the name gateway means the parameter. ownGateway is declared before the
// member gateway, so it already exists when its pointer is taken.
EnergyController::EnergyController(FirestorManager* gateway)
    : ownGateway(gateway ? nullptr : std::make_unique<FirestorManager>()),
      gateway(gateway ? gateway : ownGateway.get()) {}

DateTime EnergyController::Now() const { return GetEngine().Now(); }

int EnergyController::ElapsedSeconds(DateTime since, bool singlePrecision) const {
    // Dividing as double keeps the fraction for the rounding below, where 2.5 becomes 2 and 3.5
    // becomes 4.
    double seconds = static_cast<double>((Now() - since).Ticks()) / platform::TimeSpan::TicksPerSecond;
    if (singlePrecision) seconds = static_cast<float>(seconds);
    seconds = std::nearbyint(seconds);
    // A stored date in the future recovers nothing (rather than taking energy away); huge spans saturate.
    if (!(seconds > 0.0)) return 0;
    return seconds >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(seconds);
}

void EnergyController::Initialize(DateTime time, int energy) {
    Recover(energy, ElapsedSeconds(time, false));
    initialized = true;
}

void EnergyController::Recover(int saved, int elapsed) {
    // Integer division counts full periods only: 3000 seconds at 1440 each give 2 points, so 10
    // saved becomes 12.
    const int recovered = elapsed / energyRecoveryTime;
    // The sum is widened to 64 bits so that a very large saved value cannot overflow.
    if (static_cast<int64_t>(saved) + recovered >= maxEnergy) {
        // Full; energy bought above the maximum is kept rather than cut back to it.
        energyValue = saved > maxEnergy ? saved : maxEnergy;
        return;
    }
    energyValue = saved + recovered;
    StartRecovery(elapsed % energyRecoveryTime);
}

void EnergyController::StartRecovery(int firstWait) { timerHandle = StartCoroutine(Recovery(firstWait)); }

void EnergyController::StopTimer() {
    if (timerHandle) StopCoroutine(timerHandle);
    timerHandle = {};
}

// Waits firstWait once and full periods after that, announcing each point as it is added, and ends
// itself on reaching the maximum.
platform::Routine EnergyController::Recovery(int firstWait) {
    co_await platform::WaitForSecondsRealtime(firstWait);
    for (;;) {
        energyValue += 1;
        ChangeEnergy.Raise();
        if (energyValue >= maxEnergy) co_return;
        co_await platform::WaitForSecondsRealtime(energyRecoveryTime);
    }
}

void EnergyController::SubtractEnergy(int value) {
    energyValue -= value;
    if (energyValue < maxEnergy) {
        // Read once, so the gateway and dateValue get the same moment.
        const DateTime now = Now();
        StartRecovery(energyRecoveryTime);  // a routine already running goes on
        gateway->SubtractEnergyDate(now, energyValue);
        dateValue = now;
    } else {
        gateway->Energy(energyValue);
    }
    saveValue = energyValue;
    ChangeEnergy.Raise();
}

void EnergyController::AddEnergy(int value) {
    energyValue += value;
    if (energyValue >= maxEnergy) StopTimer();
    gateway->Energy(energyValue);
    saveValue = energyValue;
    ChangeEnergy.Raise();
}

void EnergyController::OnApplicationPause(bool paused) {
    // Before Initialize there is no stored energy or date to work from, so pause events are
    // ignored.
    if (!initialized) return;
    if (paused) {
        StopTimer();
        return;
    }
    Recover(saveValue, ElapsedSeconds(dateValue, true));
}

}  // namespace varnhold
