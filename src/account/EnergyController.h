#pragma once
// The energy a battle costs: one point comes back every 24 minutes of real time up to 30; purchases may
// lift it above 30.
#include <memory>

#include "account/IEnergyController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/events/Event.h"
#include "platform/time/DateTime.h"

namespace varnhold {

class FirestorManager;

// Each spend below the maximum starts a recovery routine of its own; `timer` names the latest one.
class EnergyController : public platform::Behaviour, public IEnergyController {
public:
    static constexpr int maxEnergy = 30;
    static constexpr int energyRecoveryTime = 1440;

    // A null gateway: the controller reports to one of its own, which does nothing.
    explicit EnergyController(FirestorManager* gateway = nullptr);

    int energy() const { return energyValue; }
    platform::DateTime energyDate() const { return dateValue; }
    int energySave() const { return saveValue; }
    platform::RoutineHandle timer() const { return timerHandle; }
    bool initialize() const { return initialized; }

    // `time` and `energy` are the stored "DateEnergy" and "Energy". Raises no event.
    void Initialize(platform::DateTime time, int energy) override;
    void SubtractEnergy(int value);
    void AddEnergy(int value);
    void OnApplicationPause(bool paused) override;

    platform::EventHandler ChangeEnergy;

private:
    // Whole seconds from `since` to now, nearest with ties to even; a date in the future counts as now.
    int ElapsedSeconds(platform::DateTime since, bool singlePrecision) const;
    // `saved` plus one point per full period of `elapsed`; a routine waits out the rest when short.
    void Recover(int saved, int elapsed);
    void StartRecovery(int firstWait);
    void StopTimer();
    platform::Routine Recovery(int firstWait);
    platform::DateTime Now() const;

    std::unique_ptr<FirestorManager> ownGateway;
    FirestorManager* gateway;
    int energyValue = 0;
    platform::DateTime dateValue = platform::DateTime::MinValue();
    int saveValue = 0;
    platform::RoutineHandle timerHandle;
    bool initialized = false;
};

}  // namespace varnhold
