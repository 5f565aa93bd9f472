/*
 * Appends what it is told to one growing list and answers questions about a channel by scanning
 * it, so the order of calls is the order of results.
 */
#include "platform/audio/AudioRecorder.h"

namespace varnhold::platform {

void AudioRecorder::Record(AudioAction action, std::string_view channel, std::string_view clip) {
    records.push_back({action, std::string(channel), std::string(clip)});
}

std::vector<std::string> AudioRecorder::PlayedOn(std::string_view channel) const {
    std::vector<std::string> played;
    for (const auto& record : records)
        if (record.action == AudioAction::Play && record.channel == channel) played.push_back(record.clip);
    return played;
}

}  // namespace varnhold::platform
