#pragma once

#include "Sound.h"

#include <cstdint>
#include <vector>

namespace art::synth {

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double Midi(double note);

enum class Wave { Sine, Triangle, Saw, Square };

// One note: an oscillator (optionally frequency-modulated) under an
// attack / exponential-decay / release envelope.
struct Tone {
    double freq = 440;         // start frequency in Hz
    double freqEnd = 0;        // glide target (0: no glide), reached exponentially over `glide` seconds
    double glide = 0.05;
    double length = 0.5;       // seconds until the release begins
    double attack = 0.005;
    double decay = 0;          // time constant of the exponential decay while held (0: none)
    double release = 0.08;
    float amp = 0.5f;
    Wave wave = Wave::Sine;
    double fmRatio = 0;        // modulator frequency / carrier frequency (0: no FM)
    double fmIndex = 0;        // modulation index at the start
    double fmDecay = 0;        // time constant of the index's decay (0: constant)
    double vibratoHz = 0;
    double vibratoDepth = 0;   // in semitones
    float pan = 0;             // -1 left ... +1 right (stereo targets only)
};

// Filtered noise under an envelope.
struct Noise {
    double length = 0.2;
    double attack = 0.002;
    double decay = 0.05;
    double release = 0.02;
    float amp = 0.3f;
    double lowFrom = 8000, lowTo = 8000;   // low-pass cutoff sweep
    double highFrom = 200, highTo = 200;   // high-pass cutoff sweep
    uint32_t seed = 1;
    float pan = 0;
};

// Adds a tone starting at `start` seconds into a mono or stereo sound
// (growing it when needed).
void Add(Sound& out, double start, const Tone& tone);
void Add(Sound& out, double start, const Noise& noise);

// A Schroeder-Moorer reverb (parallel combs into series all-passes), mixed
// in place. `size` scales the delay lines (1 = a large room), `damping`
// darkens the tail, `wet` is the reverb level.
struct ReverbSettings {
    float size = 0.8f;
    float damping = 0.4f;
    float decay = 0.82f;   // comb feedback
    float wet = 0.25f;
};
void Reverb(Sound& sound, const ReverbSettings& settings, bool extendTail = true);
// The same reverb run over a loop twice so that its tail wraps round from
// the end into the start; the length is unchanged.
void ReverbLoop(Sound& sound, const ReverbSettings& settings);

// A feedback echo (stereo sounds get a ping-pong echo).
void Echo(Sound& sound, double seconds, float feedback, float mix, bool loop = false);

// Gentle one-pole low-pass filtering, `stages` times over.
void LowPass(Sound& sound, double cutoff, int stages = 2);
// Mixes `source` into `target` starting at frame 0 with the given gain
// (growing the target when needed); both must have the same channel count.
void Mix(Sound& target, const Sound& source, float gain);

// Adds everything past `length` seconds onto the start, so that notes
// ringing over the loop point are heard at the start of the next pass.
void FoldTail(Sound& sound, double length);

// Scales the sound so that its largest sample reaches `dbfs` (e.g. -3).
void Normalize(Sound& sound, float dbfs);
// Fades the last `seconds` out to silence and trims trailing silence.
void FadeOut(Sound& sound, double seconds);
// Largest absolute sample value.
float Peak(const Sound& sound);

// A sound of the given length filled with silence.
Sound Silence(int channels, double seconds);

} // namespace art::synth
