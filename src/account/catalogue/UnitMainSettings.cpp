/*
 * Holds the colour for each attack type and copies the fitting one into the unit's settings.
 */
#include "account/catalogue/UnitMainSettings.h"

namespace varnhold {

UnitMainSettings::UnitMainSettings()
    : typeMobs{TypeMob(TypeAttack::Field, platform::Color(0.0f, 0.0f, 0.0f, 0.0f)),
               TypeMob(TypeAttack::Range, platform::Color(1.0f, 0.8f, 0.01f, 1.0f)),
               TypeMob(TypeAttack::Melee, platform::Color(0.01f, 0.6f, 1.0f, 1.0f)),
               TypeMob(TypeAttack::RangeMelee, platform::Color(1.0f, 0.01f, 0.2f, 1.0f))} {}

// Searches by value because the table starts with Field, not in enum order. Call it after changing
// typeAttack, or the old colour remains.
void UnitMainSettings::TypeMobChanged() {
    for (const auto& entry : typeMobs)
        if (entry.typeAttack == typeAttack) typeMobColor = entry.typeMobColor;
}

}  // namespace varnhold
