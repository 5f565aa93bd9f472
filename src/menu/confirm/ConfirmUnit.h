#pragma once
// Fills the confirm dialog for a unit of the current base: learn, equip or unequip with its upgrade, or only
// its card.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

class ConfirmWindow;
class MobData;
class Window;

class ConfirmUnit : public platform::Behaviour {
public:
    static constexpr int maxUnitLevel = 9;

    platform::Ref<ConfirmWindow> confirmWindow;

    // `id` is an index into the current base's AllBaseMob; `unit` its catalogue entry.
    void ConfirmLearnUnit(int id, const MobData& unit, Window* previousWindow);
    void ShowUnitInfo(const MobData& unit, Window* previousWindow);
    // T is EquipUnit or UnEquipUnit.
    template <class T>
    void ConfirmInventoryUnit(const MobData& unit, int id, Window* previousWindow);

private:
    // Combat figures, health and defence from the catalogue.
    void SetUnitData(const MobData& unit);
    int UnitLevel(int id) const;
    bool Ready() const;
};

}  // namespace varnhold
