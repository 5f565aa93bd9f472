/*
 * Makes sound clips from short lists of notes. Synthesize looks up the clip's notes with Score,
 * falls back to a single tone for an unlisted name, has Render add each note into one mono float
 * buffer, and finally clamps that buffer and doubles it into 16-bit stereo. Scores holds a
 * function per name rather than the notes, so a clip's notes are made only when asked for. Notes
 * carry times in seconds; the sample rate enters only in rendering.
 */
#include "frontend/audio/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace varnhold {

namespace {

using Note = ClipSynthesizer::Note;
using Wave = ClipSynthesizer::Wave;
using Notes = std::vector<Note>;

// Equal temperament from A4 = 440 Hz; `semitones` counts from A4.
float Pitch(int semitones) { return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f); }

// Equal start and end frequencies make Render's glide stand still. For noise the pitch has no
// effect.
Note Tone(float start, float length, int semitones, Wave wave, float gain) {
    const float f = Pitch(semitones);
    return {start, length, f, f, wave, gain};
}

Note Glide(float start, float length, float from, float to, Wave wave, float gain) {
    return {start, length, from, to, wave, gain};
}

// Notes one after another, `step` seconds apart, each `length` long.
std::vector<Note> Run(float start, float step, float length, std::initializer_list<int> semitones, Wave wave,
                      float gain) {
    // With start 0, step 0.15 and length 0.3, notes begin at 0, 0.15 and 0.30, each sounding on
    // under the next.
    std::vector<Note> notes;
    float at = start;
    for (int s : semitones) {
        notes.push_back(Tone(at, length, s, wave, gain));
        at += step;
    }
    return notes;
}

// A looped theme: per bar one chord (semitones of its root from A4, minor or major), a bass note on
// every beat and the chord's tones as eighth notes; `drums` adds a noise tick on the off-beats.
std::vector<Note> Theme(const std::vector<int>& roots, const std::vector<bool>& minor, float beat,
                        bool drums) {
    // `minor` needs an entry for each root, as both are indexed by bar.
    std::vector<Note> notes;
    for (size_t bar = 0; bar < roots.size(); ++bar) {
        const int root = roots[bar];
        const int third = minor[bar] ? 3 : 4;
        // Root, third, fifth and octave: a minor chord on -9 gives -9, -6, -2 and 3.
        const int tones[4] = {root, root + third, root + 7, root + 12};
        const float barStart = static_cast<float>(bar) * 4.0f * beat;
        for (int b = 0; b < 4; ++b) {
            const float at = barStart + static_cast<float>(b) * beat;
            // Two octaves under the root; 0.9 of a beat leaves a gap before the next bass note.
            notes.push_back(Tone(at, beat * 0.9f, root - 24, Wave::Triangle, 0.28f));
            if (drums) notes.push_back(Tone(at + beat * 0.5f, 0.05f, 0, Wave::Noise, 0.08f));
        }
        // Stepping by 3 modulo 4 visits the tones as 0, 3, 2, 1 and repeats, so each bar plays the
        // chord twice, from the root up to the octave and back down.
        for (int e = 0; e < 8; ++e)
            notes.push_back(Tone(barStart + static_cast<float>(e) * beat * 0.5f, beat * 0.45f,
                                 tones[(e * 3) % 4], Wave::Sine, 0.12f));
    }
    return notes;
}

// Parts need not be in time order, because Render places each note by its own start.
std::vector<Note> Join(std::initializer_list<std::vector<Note>> parts) {
    std::vector<Note> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::map<std::string, std::function<std::vector<Note>()>>& Scores() {
    // Built on the first call and kept; later calls return the same map, so the iterator and end()
    // compared in Score belong together.
    static const std::map<std::string, std::function<std::vector<Note>()>> scores{
        // 8 bars of 4 beats at 120 a minute: 16 s, as the audio data says.
        {"menu_theme",
         []() -> Notes {
             return Theme({-9, -4, -5, -7, -9, -4, -7, -5},
                          {false, false, false, true, false, false, true, false}, 0.5f, false);
         }},
        // 8 bars at 150 a minute: 12.8 s.
        {"battle_theme",
         []() -> Notes {
             return Theme({-12, -12, -4, -5, -12, -12, -7, -5},
                          {true, true, false, false, true, true, true, false}, 0.4f, true);
         }},
        {"win_fanfare",
         []() -> Notes {
             // The run's three notes start at 0, 0.15 and 0.30, so the closing pair at 0.45 falls
             // where a fourth would.
             return Join(
                 {Run(0.0f, 0.15f, 0.3f, {3, 7, 10}, Wave::Square, 0.16f),
                  {Tone(0.45f, 1.2f, 15, Wave::Square, 0.18f), Tone(0.45f, 1.2f, 10, Wave::Sine, 0.2f)}});
         }},
        {"lose_sting",
         []() -> Notes {
             // The glide starts at 0.9, one step after the third note, and carries the descent 7,
             // 6, 5 on from 4 down a full octave to -8.
             return Join({Run(0.0f, 0.3f, 0.4f, {7, 6, 5}, Wave::Saw, 0.15f),
                          {Glide(0.9f, 1.0f, Pitch(4), Pitch(-8), Wave::Saw, 0.16f)}});
         }},
        {"level_up_chime",
         []() -> Notes {
             return Run(0.0f, 0.1f, 0.8f, {15, 19, 22, 27}, Wave::Sine, 0.2f);
         }},
        {"unit_spawn_1",
         []() -> Notes { return {Glide(0.0f, 0.35f, 180.0f, 420.0f, Wave::Triangle, 0.35f)}; }},
        {"unit_spawn_2",
         []() -> Notes { return {Glide(0.0f, 0.4f, 220.0f, 520.0f, Wave::Triangle, 0.35f)}; }},
        {"unit_spawn_3",
         []() -> Notes { return {Glide(0.0f, 0.35f, 150.0f, 360.0f, Wave::Triangle, 0.35f)}; }},
        {"tower_build",
         []() -> Notes {
             return {Tone(0.0f, 0.25f, -24, Wave::Noise, 0.2f), Tone(0.25f, 0.5f, -17, Wave::Square, 0.18f)};
         }},
        {"tower_merge", []() -> Notes { return {Glide(0.0f, 0.5f, 300.0f, 900.0f, Wave::Sine, 0.3f)}; }},
        {"fight_horn",
         []() -> Notes {
             return {Tone(0.0f, 0.6f, -14, Wave::Saw, 0.2f), Tone(0.6f, 1.1f, -7, Wave::Saw, 0.22f)};
         }},
        {"purchase",
         []() -> Notes {
             return Run(0.0f, 0.12f, 0.3f, {12, 19}, Wave::Square, 0.15f);
         }},
        {"upgrade_sparkle",
         []() -> Notes {
             return Run(0.0f, 0.08f, 0.4f, {24, 28, 31, 36, 40, 43}, Wave::Sine, 0.15f);
         }},
        {"coins",
         []() -> Notes {
             return Run(0.0f, 0.09f, 0.35f, {26, 31, 26, 31}, Wave::Square, 0.12f);
         }},
        {"chest_open",
         []() -> Notes {
             return {Glide(0.0f, 0.5f, 90.0f, 60.0f, Wave::Saw, 0.22f),
                     Tone(0.5f, 1.0f, 19, Wave::Sine, 0.2f), Tone(0.6f, 0.9f, 26, Wave::Sine, 0.15f)};
         }},
        {"click_1", []() -> Notes { return {Tone(0.0f, 0.08f, 17, Wave::Square, 0.2f)}; }},
        {"click_2", []() -> Notes { return {Tone(0.0f, 0.09f, 14, Wave::Square, 0.2f)}; }},
        {"modal_whoosh",
         []() -> Notes {
             return {Glide(0.0f, 0.33f, 200.0f, 1200.0f, Wave::Noise, 0.12f),
                     Glide(0.0f, 0.33f, 300.0f, 700.0f, Wave::Sine, 0.15f)};
         }},
        {"kill_them_shout",
         []() -> Notes {
             return Run(0.0f, 0.25f, 0.3f, {-5, -5, 2, 7}, Wave::Saw, 0.2f);
         }},
        {"not_yet_buzz", []() -> Notes { return {Tone(0.0f, 0.35f, -33, Wave::Square, 0.2f)}; }},
        {"wheel_spin",
         []() -> Notes {
             std::vector<Note> ticks;
             for (int i = 0; i < 24; ++i)
                 ticks.push_back(Tone(0.14f * static_cast<float>(i), 0.04f, 20, Wave::Square, 0.12f));
             return ticks;
         }},
        {"wheel_win",
         []() -> Notes {
             return Join({Run(0.0f, 0.12f, 0.4f, {7, 11, 14, 19}, Wave::Square, 0.14f),
                          {Tone(0.5f, 1.3f, 19, Wave::Sine, 0.2f)}});
         }},
    };
    return scores;
}

// `phase` counts cycles, not radians. `noise` is the caller's generator state and advances only
// for Wave::Noise.
float Sample(Wave wave, float phase, uint32_t& noise) {
    const float cycle = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0f * std::numbers::pi_v<float> * cycle);
        case Wave::Triangle:
            // Runs from 1 at the cycle's start to -1 at its middle and back.
            return 4.0f * std::abs(cycle - 0.5f) - 1.0f;
        case Wave::Square:
            return cycle < 0.5f ? 0.7f : -0.7f;
        case Wave::Saw:
            return 2.0f * cycle - 1.0f;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits give 0 to 2^24 - 1; dividing by 2^23 and subtracting 1 maps them to
            // [-1, 1).
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0.0f;
}

}  // namespace

std::vector<Note> ClipSynthesizer::Score(const std::string& name) {
    auto it = Scores().find(name);
    return it == Scores().end() ? std::vector<Note>{} : it->second();
}

void ClipSynthesizer::Render(const Note& note, std::vector<float>& mono) const {
    // A negative start or length counts as 0, since converting a negative float to size_t can be
    // undefined.
    const auto first = static_cast<size_t>(std::max(0.0f, note.start) * static_cast<float>(rate));
    const auto count = static_cast<size_t>(std::max(0.0f, note.length) * static_cast<float>(rate));
    // 5 ms, or half the note if that is shorter: at 44100 Hz 220.5 samples, but 50 for a note of
    // 100.
    const float attack = std::min(0.005f * static_cast<float>(rate), static_cast<float>(count) * 0.5f);
    // The fixed seed makes a noise note render the same way each time.
    uint32_t noise = 0x9e3779b9u;
    double phase = 0.0;
    // Notes reaching past the clip's end are cut off there rather than growing the buffer.
    for (size_t i = 0; i < count && first + i < mono.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        // A quick rise and a fall to nothing at the note's end, so loops and cut-offs do not click.
        const float envelope =
            std::min(1.0f, static_cast<float>(i) / std::max(attack, 1.0f)) * (1.0f - t) * (1.0f - t);
        mono[first + i] += note.gain * envelope * Sample(note.wave, static_cast<float>(phase), noise);
        // Summing per-sample steps keeps the phase continuous while the frequency glides; a 441 Hz
        // tone at 44100 Hz moves 0.01 cycle a sample.
        phase += (note.frequency + (note.frequencyEnd - note.frequency) * t) / rate;
    }
}

std::vector<int16_t> ClipSynthesizer::Synthesize(const platform::AudioClip& clip) const {
    const float seconds = clip.length > 0.0f ? std::min(clip.length, 600.0f) : 0.0f;  // NaN too
    std::vector<float> mono(static_cast<size_t>(seconds * static_cast<float>(rate)), 0.0f);
    std::vector<Note> notes = Score(clip.name);
    if (notes.empty()) {
        // An unknown clip still sounds, and differently from its neighbours.
        const int semitones = static_cast<int>(std::hash<std::string>{}(clip.name) % 24);
        // The hash picks one of 24 semitones from A4 upward; the length is held to the clip so
        // that a very short one still fades out fully.
        notes.push_back(Tone(0.0f, std::min(seconds, 0.4f), semitones, Wave::Triangle, 0.25f));
    }
    for (const Note& note : notes) Render(note, mono);
    std::vector<int16_t> stereo(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i) {
        // Overlapping notes can sum past full scale, which would not fit int16_t, so clamping
        // comes before scaling.
        const auto value = static_cast<int16_t>(std::lrint(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f));
        stereo[2 * i] = value;
        stereo[2 * i + 1] = value;
    }
    return stereo;
}

}  // namespace varnhold
