#pragma once
// The window's sound card through SDL2_mixer: one mixer channel per game channel, our synthesised clips,
// the "Music" level on the music channel and the "Sound" level on the other three.
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

struct Mix_Chunk;

namespace varnhold {

class SdlAudioOutput : public platform::AudioOutput {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr std::array<const char*, 4> kChannels{"Music", "Effects", "UI", "Battle"};

    // Null, with `error` set, when no audio device can be opened (the game then runs silent).
    static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Play(std::string_view channel, const platform::AudioClip& clip, bool loop) override;
    void Stop(std::string_view channel) override;
    void SetMute(std::string_view channel, bool muted) override;
    void SetLevel(std::string_view group, float decibels) override;

    // Linear gain of a decibel level.
    static float Gain(float decibels);

private:
    struct Clip {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    // Read by the mixer's thread while it mixes the channel.
    struct ChannelLevel {
        std::atomic<float> gain{1.0f};
    };

    SdlAudioOutput() = default;
    static int ChannelIndex(std::string_view channel);
    static void ApplyGain(int channel, void* stream, int bytes, void* level);
    Mix_Chunk* ChunkOf(const platform::AudioClip& clip);

    std::map<std::string, Clip> clips;
    std::array<ChannelLevel, kChannels.size()> levels;
    bool opened = false;
};

}  // namespace varnhold
