#pragma once
// Shows the frame-rate counter of the same object as a two-digit label.
#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "util/FpsCounter.h"

namespace varnhold {

// The hundred labels are made once, so showing a rate each frame builds no string.
class FpsDisplay : public platform::Behaviour {
public:
    FpsDisplay();

    platform::Ref<platform::Text> averageLabel;
    platform::Ref<FpsCounter> fpsCounter;

    // The label for a rate, held to 00..99.
    const std::string& LabelFor(int averageFPS) const;

    void Awake() override;
    void Update() override;

private:
    std::array<std::string, 100> stringsFrom00To99;
};

}  // namespace varnhold
