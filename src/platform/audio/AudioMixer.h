#pragma once
// A device's mixer: the exposed level parameters (in decibels) that volume settings drive.
#include <map>
#include <string>
#include <vector>

namespace varnhold::platform {

class AudioOutput;

class AudioMixer {
public:
    // Every exposed parameter starts at 0 dB.
    explicit AudioMixer(const std::vector<std::string>& exposedParameters);

    // False (and no change) for a name that is not exposed or a value that is not a finite number.
    bool SetFloat(const std::string& name, float value);
    // False, leaving `value` untouched, for a name that is not exposed.
    bool GetFloat(const std::string& name, float& value) const;
    // Every level set from now on also goes to `output` (null: none), which gets the current ones at once.
    void SetOutput(AudioOutput* output);

private:
    std::map<std::string, float> parameters;
    AudioOutput* output = nullptr;
};

}  // namespace varnhold::platform
