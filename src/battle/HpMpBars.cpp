/*
 * Shows a castle's HP and MP as text and sliders and keeps them current through the castle's
 * change events. Initialize sets the maxima, draws the first values and subscribes; after that
 * each event passes only the new value, which is drawn against the stored maximum. Disabling the
 * bars ends the subscription.
 */
#include "battle/HpMpBars.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/Castle.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace varnhold {

namespace {

// Text and slider are optional, each on its own; 150 of 500 reads "150/500".
void Show(const platform::Ref<platform::Text>& text, const platform::Ref<platform::Slider>& slider,
          int32_t value, int32_t maximum) {
    if (text) text->text = fmt::format("{0}/{1}", value, maximum);
    if (slider) slider->SetValue(static_cast<float>(value));
}

}  // namespace

void HpMpBars::Initialize(int HP, int maxHPValue, int MP, int maxMPValue, Castle* castleValue) {
    // A castle whose HP is reset re-initialises its bars: follow it once, not twice.
    Unsubscribe();
    owner = castleValue;
    maxHP = maxHPValue;
    maxMP = maxMPValue;
    if (mpSlider) {
        // The range is set before the value, so the value is shown against the new maximum.
        mpSlider->SetMinValue(0.0f);
        mpSlider->SetMaxValue(static_cast<float>(maxMP));
    }
    Show(mpText, mpSlider, MP, maxMP);
    if (hpSlider) hpSlider->SetMaxValue(static_cast<float>(maxHP));
    Show(hpText, hpSlider, HP, maxHP);
    if (owner) {
        owner->OnHPChanget.Subscribe<&HpMpBars::CheckHeals>(this);
        owner->OnManaChanget.Subscribe<&HpMpBars::CheckMana>(this);
    }
}

Castle* HpMpBars::castle() const { return owner.Get(); }

void HpMpBars::CheckMana(int32_t MP) { Show(mpText, mpSlider, MP, maxMP); }

void HpMpBars::CheckHeals(int32_t HP) { Show(hpText, hpSlider, std::max(HP, 0), maxHP); }

void HpMpBars::Unsubscribe() {
    // Nothing to leave before the first Initialize or once the castle is gone.
    if (!owner) return;
    owner->OnHPChanget.Unsubscribe<&HpMpBars::CheckHeals>(this);
    owner->OnManaChanget.Unsubscribe<&HpMpBars::CheckMana>(this);
}

void HpMpBars::OnDisable() { Unsubscribe(); }

}  // namespace varnhold
