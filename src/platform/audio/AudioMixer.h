#pragma once
// A device's mixer: the exposed level parameters (in decibels) that volume settings drive.
#include <map>
#include <string>
#include <vector>

namespace varnhold::platform {

class AudioMixer {
public:
    // Every exposed parameter starts at 0 dB.
    explicit AudioMixer(const std::vector<std::string>& exposedParameters);

    // False (and no change) for a name that is not exposed or a value that is not a finite number.
    bool SetFloat(const std::string& name, float value);
    // False, leaving `value` untouched, for a name that is not exposed.
    bool GetFloat(const std::string& name, float& value) const;

private:
    std::map<std::string, float> parameters;
};

}  // namespace varnhold::platform
