#pragma once
// Our own clips: every sound of the game is made here from a few notes, so that no sound file ships.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace varnhold {

class ClipSynthesizer {
public:
    enum class Wave : uint8_t { Sine, Triangle, Square, Saw, Noise };

    struct Note {
        float start = 0.0f;   // seconds into the clip
        float length = 0.0f;  // seconds
        float frequency = 440.0f;
        float frequencyEnd = 440.0f;  // glides linearly from `frequency`
        Wave wave = Wave::Sine;
        float gain = 0.3f;
    };

    explicit ClipSynthesizer(int sampleRate) : rate(sampleRate) {}

    // Interleaved 16-bit stereo samples, exactly `clip.length` seconds long. A clip the game knows by
    // name sounds as written below; any other name gets a short tone of its own.
    std::vector<int16_t> Synthesize(const platform::AudioClip& clip) const;
    // The notes of a named clip; empty for a name that is not one of ours.
    static std::vector<Note> Score(const std::string& name);

private:
    void Render(const Note& note, std::vector<float>& mono) const;

    int rate;
};

}  // namespace varnhold
