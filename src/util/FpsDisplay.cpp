/*
 * Copies the counter's mean rate into the label on each update, through a table of ready-made
 * strings.
 */
#include "util/FpsDisplay.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace varnhold {

FpsDisplay::FpsDisplay() {
    // Tens digit first, then units, so 7 becomes "07".
    for (size_t i = 0; i < stringsFrom00To99.size(); ++i)
        stringsFrom00To99[i] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
}

const std::string& FpsDisplay::LabelFor(int averageFPS) const {
    // Clamping keeps the index inside the table: 144 shows as "99", a negative rate as "00".
    return stringsFrom00To99[static_cast<size_t>(std::clamp(averageFPS, 0, 99))];
}

void FpsDisplay::Awake() {
    if (!fpsCounter) fpsCounter = GetComponent<FpsCounter>();
}

void FpsDisplay::Update() {
    if (!fpsCounter || !averageLabel) return;
    averageLabel->text = LabelFor(fpsCounter->AverageFPS());
}

}  // namespace varnhold
