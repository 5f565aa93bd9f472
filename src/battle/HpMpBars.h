#pragma once
// A side's HP and MP bars on the battle screen, following its castle's changes.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class Slider;
class Text;
}  // namespace platform
class Castle;

class HpMpBars : public platform::Behaviour {
public:
    // Scene widgets.
    platform::Ref<platform::Text> mpText;
    platform::Ref<platform::Slider> mpSlider;
    platform::Ref<platform::Text> hpText;
    platform::Ref<platform::Slider> hpSlider;

    int32_t maxHP = 0;
    int32_t maxMP = 0;

    void Initialize(int HP, int maxHP, int MP, int maxMP, Castle* castle);
    Castle* castle() const;

    // Subscribers of the castle's changes.
    void CheckMana(int32_t MP);
    // Negative HP shows as 0.
    void CheckHeals(int32_t HP);

    void OnDisable() override;

private:
    void Unsubscribe();

    platform::Ref<Castle> owner;
};

}  // namespace varnhold
