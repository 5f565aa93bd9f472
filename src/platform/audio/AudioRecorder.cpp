/*
 * Appends records until the limit is reached, then overwrites in a ring where `oldest` is both the
 * next slot to replace and the start of reading order.
 */
#include "platform/audio/AudioRecorder.h"

#include <algorithm>

namespace varnhold::platform {

AudioRecorder::AudioRecorder(size_t capacity) : limit(std::max<size_t>(capacity, 1)) {}

void AudioRecorder::Record(AudioAction action, std::string_view channel, std::string_view clip) {
    ++total;
    if (ring.size() < limit) {
        ring.push_back({action, std::string(channel), std::string(clip)});
        return;
    }
    AudioRecord& slot = ring[oldest];
    slot.action = action;
    slot.channel.assign(channel);
    slot.clip.assign(clip);
    // With a limit of 3, the fourth record lands in slot 0 and `oldest` becomes 1, so At(2) wraps
    // round to slot 0.
    oldest = (oldest + 1) % limit;
}

// Needs at least one record, as the size is the divisor.
const AudioRecord& AudioRecorder::At(size_t i) const { return ring[(oldest + i) % ring.size()]; }

std::vector<AudioRecord> AudioRecorder::Records() const {
    std::vector<AudioRecord> kept;
    kept.reserve(Kept());
    for (size_t i = 0; i < Kept(); ++i) kept.push_back(At(i));
    return kept;
}

std::vector<std::string> AudioRecorder::PlayedOn(std::string_view channel) const {
    std::vector<std::string> played;
    for (size_t i = 0; i < Kept(); ++i) {
        const AudioRecord& record = At(i);
        if (record.action == AudioAction::Play && record.channel == channel) played.push_back(record.clip);
    }
    return played;
}

void AudioRecorder::Clear() {
    ring.clear();
    // Refilling appends from slot 0, so reading must start there again.
    oldest = 0;
    total = 0;
}

}  // namespace varnhold::platform
