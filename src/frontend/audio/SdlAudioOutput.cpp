#include "frontend/audio/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "frontend/audio/ClipSynthesizer.h"

namespace varnhold {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No changes allowed: SDL converts, so our clips always match the device's format.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    output->opened = true;
    Mix_AllocateChannels(static_cast<int>(kChannels.size()));
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (!opened) return;
    Mix_HaltChannel(-1);
    for (int i = 0; i < static_cast<int>(kChannels.size()); ++i) Mix_UnregisterAllEffects(i);
    Mix_CloseAudio();
    for (auto& [name, clip] : clips) Mix_FreeChunk(clip.chunk);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

float SdlAudioOutput::Gain(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

int SdlAudioOutput::ChannelIndex(std::string_view channel) {
    auto it = std::find(kChannels.begin(), kChannels.end(), channel);
    return it == kChannels.end() ? -1 : static_cast<int>(it - kChannels.begin());
}

void SdlAudioOutput::ApplyGain(int /*channel*/, void* stream, int bytes, void* level) {
    const float gain = static_cast<ChannelLevel*>(level)->gain.load(std::memory_order_relaxed);
    auto* samples = static_cast<int16_t*>(stream);
    const int count = bytes / static_cast<int>(sizeof(int16_t));
    for (int i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(std::lrint(static_cast<float>(samples[i]) * gain));
}

Mix_Chunk* SdlAudioOutput::ChunkOf(const platform::AudioClip& clip) {
    auto it = clips.find(clip.name);
    if (it == clips.end()) {
        // Made the first time the clip plays, so start-up does not wait for all of them.
        Clip made{ClipSynthesizer(kSampleRate).Synthesize(clip), nullptr};
        if (!made.samples.empty())
            made.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(made.samples.data()),
                                           static_cast<Uint32>(made.samples.size() * sizeof(int16_t)));
        it = clips.emplace(clip.name, std::move(made)).first;
    }
    return it->second.chunk;
}

void SdlAudioOutput::Play(std::string_view channel, const platform::AudioClip& clip, bool loop) {
    const int index = ChannelIndex(channel);
    if (index < 0) return;
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return;
    // The mixer drops a channel's effects whenever it stops playing, so the level goes on afresh while the
    // channel is quiet, before the clip starts.
    Mix_HaltChannel(index);
    Mix_UnregisterAllEffects(index);
    Mix_RegisterEffect(index, &SdlAudioOutput::ApplyGain, nullptr, &levels[static_cast<size_t>(index)]);
    Mix_PlayChannel(index, chunk, loop ? -1 : 0);
}

void SdlAudioOutput::Stop(std::string_view channel) {
    if (const int index = ChannelIndex(channel); index >= 0) Mix_HaltChannel(index);
}

void SdlAudioOutput::SetMute(std::string_view channel, bool muted) {
    if (const int index = ChannelIndex(channel); index >= 0) Mix_Volume(index, muted ? 0 : MIX_MAX_VOLUME);
}

void SdlAudioOutput::SetLevel(std::string_view group, float decibels) {
    const float gain = std::clamp(Gain(decibels), 0.0f, 1.0f);
    // "Music" is the music channel's level; "Sound" that of every other channel.
    const bool music = group == "Music";
    if (!music && group != "Sound") return;
    for (size_t i = 0; i < kChannels.size(); ++i)
        if ((i == 0) == music) levels[i].gain.store(gain, std::memory_order_relaxed);
}

}  // namespace varnhold
