#pragma once
// The audio backend of a headless device: keeps, in order, what the sources were last told to do. Only the
// newest records are kept, so that a long session does not grow; the count covers all of them.
#include <cstddef>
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
    static constexpr size_t kDefaultCapacity = 512;

    // A capacity of 0 is taken as 1.
    explicit AudioRecorder(size_t capacity = kDefaultCapacity);

    // Once full, overwrites the oldest record in place: no allocation once the names have fitted.
    void Record(AudioAction action, std::string_view channel, std::string_view clip);

    // The kept records, oldest first.
    std::vector<AudioRecord> Records() const;
    // The clip names played on one channel among the kept records, oldest first.
    std::vector<std::string> PlayedOn(std::string_view channel) const;
    // Every record since the start or the last Clear, also those no longer kept.
    size_t TotalRecorded() const { return total; }
    size_t capacity() const { return limit; }
    void Clear();

private:
    // The i-th kept record, oldest first.
    const AudioRecord& At(size_t i) const;
    size_t Kept() const { return ring.size(); }

    std::vector<AudioRecord> ring;
    size_t limit;
    size_t oldest = 0;  // where the oldest record sits once the ring is full
    size_t total = 0;
};

}  // namespace varnhold::platform
