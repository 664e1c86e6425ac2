/*
 * Renders notes and noise bursts by adding them into a buffer of interleaved float samples, then
 * treats whole buffers with reverb, echo, filtering, mixing and level changes. Both Add overloads
 * grow the buffer through Ensure, shape each sample with Envelope and write it with Put. The
 * reverbs and Echo read from a copy of the input while adding their wet signal to the original.
 * Sums are not clipped on the way, so levels may pass 1.0 until Normalize scales them. For a loop,
 * FoldTail fixes the length first; ReverbLoop and a looping Echo then keep it.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art::synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Only ever grows the sound. The new samples are zero, so callers can add into them without first
// checking what was there.
void Ensure(Sound& out, size_t frames)
{
    if (out.Frames() < frames) out.samples.resize(frames * out.channels, 0.0f);
}

// Removes the step of a naive saw or square at each wrap of the phase, so
// that bright waves stay free of aliasing whistles.
double PolyBlep(double t, double dt)
{
    // t is the phase in [0, 1) and dt the phase step per sample; only the one step on either side
    // of the wrap is corrected. For a saw at t = 0 this returns -1, so the output is -1 + 1 = 0;
    // just before the wrap it nears +1, so the output is 1 - 1 = 0. Both sides thus meet in the
    // middle of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Expects a phase already wrapped to [0, 1). Sine and triangle have no jump and need no
// correction.
double Oscillator(Wave wave, double phase, double dt)
{
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Triangle: return 1.0 - 4.0 * std::fabs(phase - 0.5);
    case Wave::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Wave::Square: {
        // A square jumps twice per cycle: up at phase 0, where the correction is added, and down
        // at 0.5, where it is subtracted. Shifting the phase by half a cycle moves the second jump
        // to the wrap, where PolyBlep looks for it.
        double v = phase < 0.5 ? 1.0 : -1.0;
        v += PolyBlep(phase, dt);
        double shifted = phase + 0.5;
        if (shifted >= 1.0) shifted -= 1.0;
        return v - PolyBlep(shifted, dt);
    }
    }
    return 0.0;
}

// Envelope value at time t of a note held for `length` seconds.
double Envelope(double t, double attack, double decay, double length, double release)
{
    // Time stops at `length` for attack and decay, so the release fades linearly from whatever
    // level the note had reached. A note of 0.1 s with an attack of 0.2 s starts its release at
    // 0.5.
    double held = std::min(t, length);
    double level = attack > 0 && held < attack ? held / attack : 1.0;
    if (decay > 0 && held > attack) level *= std::exp(-(held - attack) / decay);
    if (t > length) level *= std::max(0.0, 1.0 - (t - length) / release);
    return level;
}

// Adds to what is there, so overlapping notes sum. The frame must already exist, and a sound that
// is not mono is written as two interleaved channels.
void Put(Sound& out, size_t frame, double value, float pan)
{
    if (out.channels == 1) {
        out.samples[frame] += static_cast<float>(value);
        return;
    }
    // Equal-power panning.
    double angle = (pan + 1.0) * std::numbers::pi / 4.0;
    // Pan -1 gives angle 0, all left; +1 gives a quarter turn, all right. At pan 0 each side gets
    // 0.707 of the value, whereas a mono sound gets it whole.
    out.samples[frame * 2] += static_cast<float>(value * std::cos(angle));
    out.samples[frame * 2 + 1] += static_cast<float>(value * std::sin(angle));
}

} // namespace

// Twelve notes double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void Add(Sound& out, double start, const Tone& t)
{
    // `start` must not be negative, because the frame index is unsigned.
    size_t first = static_cast<size_t>(std::lround(start * kSampleRate));
    size_t count = static_cast<size_t>(std::ceil((t.length + t.release) * kSampleRate));
    Ensure(out, first + count);
    // Phases are accumulated step by step instead of computed from the time, so that a glide or
    // vibrato bends the pitch without a jump in the wave.
    double phase = 0, modPhase = 0;
    for (size_t i = 0; i < count; ++i) {
        double time = static_cast<double>(i) / kSampleRate;
        double f = t.freq;
        // After `glide` seconds 63% of the way is done: from 440 to 880 Hz that is about 718 Hz.
        // The lower bound keeps a glide of 0 from dividing by zero.
        if (t.freqEnd > 0) f = t.freqEnd + (t.freq - t.freqEnd) * std::exp(-time / std::max(1e-4, t.glide));
        if (t.vibratoDepth > 0) f *= std::pow(2.0, t.vibratoDepth / 12.0 * std::sin(kTwoPi * t.vibratoHz * time));
        double dt = f / kSampleRate;
        double p = phase;
        // The modulator shifts the phase that is read, not the running one. The index is in
        // radians, hence the division by 2 pi to get cycles, and the shifted phase is wrapped
        // again because Oscillator needs [0, 1).
        if (t.fmRatio > 0) {
            double index = t.fmIndex * (t.fmDecay > 0 ? std::exp(-time / t.fmDecay) : 1.0);
            p += index * std::sin(kTwoPi * modPhase) / kTwoPi;
            modPhase += f * t.fmRatio / kSampleRate;
            modPhase -= std::floor(modPhase);
            p -= std::floor(p);
        }
        double v = Oscillator(t.wave, p, dt) * Envelope(time, t.attack, t.decay, t.length, t.release) * t.amp;
        Put(out, first + i, v, t.pan);
        phase += dt;
        phase -= std::floor(phase);
    }
}

void Add(Sound& out, double start, const Noise& n)
{
    size_t first = static_cast<size_t>(std::lround(start * kSampleRate));
    size_t count = static_cast<size_t>(std::ceil((n.length + n.release) * kSampleRate));
    Ensure(out, first + count);
    // The xorshift generator below would stay at zero for ever, so a seed of 0 becomes 1. Equal
    // seeds give equal noise.
    uint32_t state = n.seed ? n.seed : 1;
    double low = 0, lowIn = 0, high = 0;
    for (size_t i = 0; i < count; ++i) {
        double time = static_cast<double>(i) / kSampleRate;
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        double white = static_cast<double>(state) / 4294967296.0 * 2.0 - 1.0;
        double u = std::min(1.0, time / std::max(1e-4, n.length));
        // The cutoffs sweep geometrically, by equal ratios in equal times: halfway from 8000 to
        // 500 Hz is 2000 Hz. Both start values must be above zero, as they are divisors. After
        // `length` the sweep holds its end value through the release.
        double lc = n.lowFrom * std::pow(n.lowTo / n.lowFrom, u);
        double hc = n.highFrom * std::pow(n.highTo / n.highFrom, u);
        // Two one-pole stages: a low-pass, then a high-pass on its output.
        double la = 1.0 - std::exp(-kTwoPi * lc / kSampleRate);
        low += (white - low) * la;
        double ha = std::exp(-kTwoPi * hc / kSampleRate);
        // Passes on changes of the low-passed signal and lets steady levels die away. `lowIn` must
        // still hold the previous sample here, so it is updated afterwards.
        high = ha * (high + low - lowIn);
        lowIn = low;
        double v = high * Envelope(time, n.attack, n.decay, n.length, n.release) * n.amp;
        Put(out, first + i, v, n.pan);
    }
}

namespace {

// A delay line feeding back into itself. The repeat passes through a one-pole low-pass, `store`,
// so high frequencies fade faster with each round; damp 0 turns that filter off. Feedback must
// stay below 1 for the sound to die away.
struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
    float Process(float in, float feedback, float damp)
    {
        float out = line[pos];
        store = out * (1 - damp) + store * damp;
        line[pos] = in + store * feedback;
        if (++pos >= line.size()) pos = 0;
        return out;
    }
};

// Thickens the echoes: a single 1 comes out as -1 at once, then 1, 0.5, 0.25 and so on, one delay
// apart.
struct AllPass {
    std::vector<float> line;
    size_t pos = 0;
    float Process(float in)
    {
        float buffered = line[pos];
        float out = -in + buffered;
        line[pos] = in + buffered * 0.5f;
        if (++pos >= line.size()) pos = 0;
        return out;
    }
};

struct ReverbChannel {
    std::vector<Comb> combs;
    std::vector<AllPass> passes;
    ReverbChannel(float size, int spread)
    {
        // Mutually prime delay lengths (in samples at 44.1 kHz) keep the
        // echoes from lining up into a metallic ring.
        static const int combLengths[] = { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };
        static const int passLengths[] = { 556, 441, 341, 225 };
        // Only the combs scale with `size`. The extra sample keeps a line from being empty, which
        // Process relies on: 1116 at size 0.8 gives 892 + 1.
        for (int l : combLengths) combs.push_back({ std::vector<float>(static_cast<size_t>((l + spread) * size) + 1, 0.0f) });
        for (int l : passLengths) passes.push_back({ std::vector<float>(static_cast<size_t>(l + spread) + 1, 0.0f) });
    }
    float Process(float in, float feedback, float damp)
    {
        float sum = 0;
        for (Comb& c : combs) sum += c.Process(in, feedback, damp);
        for (AllPass& a : passes) sum = a.Process(sum);
        return sum;
    }
};

// Runs the reverb over `frames` frames of input read through `input`
// (frame, channel) and hands each wet sample to `output`.
template <typename In, typename OutFn>
void RunReverb(int channels, size_t frames, const ReverbSettings& s, In input, OutFn output)
{
    std::vector<ReverbChannel> lanes;
    // All lanes hear the same mono sum, but their delays differ by 23 samples per channel, which
    // is what makes the tail stereo.
    for (int c = 0; c < std::max(channels, 1); ++c) lanes.emplace_back(s.size, c * 23);
    // The input gain and the wet scale of the classic design, folded into one.
    const float gain = 0.045f;
    for (size_t f = 0; f < frames; ++f) {
        float mono = 0;
        for (int c = 0; c < channels; ++c) mono += input(f, c);
        mono *= gain / channels;
        for (int c = 0; c < channels; ++c) output(f, c, lanes[c].Process(mono, s.decay, s.damping));
    }
}

} // namespace

void Reverb(Sound& sound, const ReverbSettings& s, bool extendTail)
{
    size_t frames = sound.Frames();
    // The tail is 2.5 s times the size, so 2 s at size 0.8.
    size_t tail = extendTail ? static_cast<size_t>(kSampleRate * 2.5 * s.size) : 0;
    Sound dry = sound;
    Ensure(sound, frames + tail);
    int ch = sound.channels;
    RunReverb(ch, frames + tail, s,
        [&](size_t f, int c) { return f < frames ? dry.samples[f * ch + c] : 0.0f; },
        [&](size_t f, int c, float wet) { sound.samples[f * ch + c] += wet * s.wet; });
}

void ReverbLoop(Sound& sound, const ReverbSettings& s)
{
    size_t frames = sound.Frames();
    int ch = sound.channels;
    Sound dry = sound;
    // The first pass only fills the delay lines; the second one, heard, then
    // starts with the tail that the end of the loop leaves behind.
    RunReverb(ch, frames * 2, s, [&](size_t f, int c) { return dry.samples[(f % frames) * ch + c]; },
        [&](size_t f, int c, float wet) {
            if (f >= frames) sound.samples[(f - frames) * ch + c] += wet * s.wet;
        });
}

void Echo(Sound& sound, double seconds, float feedback, float mix, bool loop)
{
    // The delay must come to at least one frame, as the line is read from the first step on.
    size_t delay = static_cast<size_t>(seconds * kSampleRate);
    size_t frames = sound.Frames();
    int ch = sound.channels;
    // Lasts until the repeats have fallen to a thousandth: with feedback 0.5 that takes about 10
    // delays. Feedback must be below 1, where the logarithm reaches zero; the lower bound of 0.01
    // keeps it finite.
    size_t tail = loop ? 0 : static_cast<size_t>(delay * std::log(0.001) / std::log(std::max(0.01f, feedback)));
    Sound dry = sound;
    Ensure(sound, frames + tail);
    std::vector<float> line(delay * 2, 0.0f);
    size_t pos = 0;
    size_t passes = loop ? 2 : 1;
    size_t total = loop ? frames * passes : frames + tail;
    for (size_t f = 0; f < total; ++f) {
        size_t src = loop ? f % frames : f;
        float inL = src < frames ? dry.samples[src * ch] : 0.0f;
        float inR = ch > 1 && src < frames ? dry.samples[src * ch + 1] : inL;
        // The slot is read before it is overwritten, so it yields what was stored `delay` frames
        // ago.
        float* d = &line[pos * 2];
        float outL = d[0], outR = d[1];
        // Ping-pong: each repeat crosses to the other side.
        d[0] = (ch > 1 ? inR : inL) + outR * feedback;
        d[1] = inL + outL * feedback;
        if (++pos >= delay) pos = 0;
        // In a loop the first pass only fills the line, so the second begins with the echoes of
        // the loop's end.
        if (loop && f < frames) continue;
        size_t target = loop ? f - frames : f;
        if (ch == 1) sound.samples[target] += (outL + outR) * 0.5f * mix;
        else {
            sound.samples[target * 2] += outL * mix;
            sound.samples[target * 2 + 1] += outR * mix;
        }
    }
}

void LowPass(Sound& sound, double cutoff, int stages)
{
    double a = 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate);
    int ch = sound.channels;
    size_t frames = sound.Frames();
    for (int c = 0; c < ch; ++c)
        for (int stage = 0; stage < stages; ++stage) {
            // The filter state starts afresh for each channel and stage, so that channels do not
            // leak into each other.
            double y = 0;
            for (size_t f = 0; f < frames; ++f) {
                float& v = sound.samples[f * ch + c];
                y += (v - y) * a;
                v = static_cast<float>(y);
            }
        }
}

void Mix(Sound& target, const Sound& source, float gain)
{
    Ensure(target, source.Frames());
    for (size_t i = 0; i < source.samples.size(); ++i) target.samples[i] += source.samples[i] * gain;
}

void FoldTail(Sound& sound, double length)
{
    size_t frames = static_cast<size_t>(std::lround(length * kSampleRate));
    int ch = sound.channels;
    // The divisor is a multiple of the channel count, so samples stay in their channel, and a tail
    // longer than the loop wraps several times. `length` must give at least one frame if the sound
    // has samples.
    for (size_t i = frames * ch; i < sound.samples.size(); ++i) sound.samples[i % (frames * ch)] += sound.samples[i];
    // Cuts the folded part off, or pads a shorter sound with silence to the exact loop length.
    sound.samples.resize(frames * ch, 0.0f);
}

float Peak(const Sound& sound)
{
    float peak = 0;
    for (float s : sound.samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void Normalize(Sound& sound, float dbfs)
{
    float peak = Peak(sound);
    // Silence has no peak to scale from and is left as it is.
    if (peak <= 0) return;
    float k = std::pow(10.0f, dbfs / 20.0f) / peak;
    for (float& s : sound.samples) s *= k;
}

void FadeOut(Sound& sound, double seconds)
{
    int ch = sound.channels;
    // Trailing silence (below -90 dBFS) goes first.
    size_t frames = sound.Frames();
    while (frames > 0) {
        bool quiet = true;
        for (int c = 0; c < ch; ++c) quiet = quiet && std::fabs(sound.samples[(frames - 1) * ch + c]) < 3e-5f;
        if (!quiet) break;
        --frames;
    }
    sound.samples.resize(frames * ch);
    size_t fade = std::min(frames, static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < fade; ++i) {
        // i counts back from the last frame, which becomes zero. A fade of 4 frames has the gains
        // 0, 1/16, 1/4 and 9/16, seen from the end.
        double k = static_cast<double>(i) / fade;
        float g = static_cast<float>(k * k);
        for (int c = 0; c < ch; ++c) sound.samples[(frames - 1 - i) * ch + c] *= g;
    }
}

Sound Silence(int channels, double seconds)
{
    Sound s;
    s.channels = channels;
    s.samples.assign(static_cast<size_t>(std::lround(seconds * kSampleRate)) * channels, 0.0f);
    return s;
}

} // namespace art::synth
