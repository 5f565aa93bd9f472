/*
 * Keeps decibel levels by name and mirrors them to an output when there is one. Names enter only
 * through the constructor, so setting or reading any other name fails instead of adding it.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

#include "platform/audio/AudioOutput.h"

namespace varnhold::platform {

AudioMixer::AudioMixer(const std::vector<std::string>& exposedParameters) {
    for (const auto& name : exposedParameters) parameters.emplace(name, 0.0f);
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
    auto it = parameters.find(name);
    if (it == parameters.end() || !std::isfinite(value)) return false;
    it->second = value;
    if (output) output->SetLevel(name, value);
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    auto it = parameters.find(name);
    if (it == parameters.end()) return false;
    value = it->second;
    return true;
}

void AudioMixer::SetOutput(AudioOutput* target) {
    output = target;
    if (!output) return;
    // Levels set before the output was attached are sent now, as SetFloat had nowhere to pass
    // them.
    for (const auto& [name, value] : parameters) output->SetLevel(name, value);
}

}  // namespace varnhold::platform
