#pragma once
// The audio backend of a headless device: keeps, in order, what every source was told to do.
#include <string>
#include <string_view>
#include <vector>

namespace varnhold::platform {

enum class AudioAction { Play, Stop, Mute, Unmute };

struct AudioRecord {
    AudioAction action;
    std::string channel;
    std::string clip;  // empty when the source had no clip

    bool operator==(const AudioRecord&) const = default;
};

class AudioRecorder {
public:
    void Record(AudioAction action, std::string_view channel, std::string_view clip);

    const std::vector<AudioRecord>& Records() const { return records; }
    // The clip names played on one channel, oldest first.
    std::vector<std::string> PlayedOn(std::string_view channel) const;
    void Clear() { records.clear(); }

private:
    std::vector<AudioRecord> records;
};

}  // namespace varnhold::platform
