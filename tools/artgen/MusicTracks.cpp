/*
 * Synthesises two stereo pieces, a looping game track and a short result tune, from note tables
 * and a few instrument recipes. Recipe functions only fill in a Tone; layer functions place those
 * tones on a timeline in seconds and filter the sum. GameMusic renders its five layers in
 * parallel, mixes them, wraps the tail onto the start and normalises. ResultTune builds its phrase
 * in one pass. MakeMusic registers both sounds.
 */
#include "Art.h"
#include "Random.h"
#include "Synth.h"

#include <future>
#include <vector>

namespace art {

namespace {

using namespace synth;

// The game music: 16 bars at 90 beats per minute in F major, 42.7 seconds,
// made to loop without a seam.
constexpr double kBeat = 60.0 / 90.0;
constexpr int kBars = 16;
// 64 beats of 2/3 s, about 42.67 s. The layers and the fold must share this value, or the loop
// point drifts off the bar line.
constexpr double kLoopSeconds = kBars * 4 * kBeat;

// Note numbers as taken by Midi(). The bass is kept apart because BassLayer plays it alone, while
// the pad and keys use the voicing.
struct Chord {
    int bass;
    int voicing[4];
};

// Two bars per chord.
const Chord kChords[8] = {
    { 41, { 53, 57, 60, 64 } }, // Fmaj7
    { 40, { 52, 55, 59, 62 } }, // Em7
    { 38, { 53, 57, 60, 64 } }, // Dm9
    { 36, { 52, 55, 59, 64 } }, // Cmaj7
    { 46, { 50, 53, 57, 62 } }, // Bbmaj7
    { 45, { 52, 55, 57, 60 } }, // Am7
    { 43, { 50, 53, 55, 58 } }, // Gm7
    { 48, { 53, 55, 58, 62 } }, // C9sus4
};

// Bar and beat both count from 0; beats is the duration. { 4, 3, 84, 1 } starts on beat 19, at
// 12.67 s, and lasts one beat.
struct MelodyNote {
    int bar;
    double beat;
    int note;
    double beats;
};

const MelodyNote kMelody[] = {
    { 0, 0, 81, 2 }, { 0, 2, 79, 1 }, { 0, 3, 77, 1 }, { 1, 0, 76, 3 },
    { 2, 0, 79, 2 }, { 2, 2, 74, 2 }, { 3, 1, 76, 1 }, { 3, 2, 79, 2 },
    { 4, 0, 81, 3 }, { 4, 3, 84, 1 }, { 5, 0, 81, 2 }, { 5, 2, 77, 2 },
    { 6, 0, 76, 2 }, { 6, 2, 79, 2 }, { 7, 0, 83, 3 },
    { 8, 0, 81, 2 }, { 8, 2, 77, 1 }, { 8, 3, 74, 1 }, { 9, 0, 77, 3 },
    { 10, 0, 76, 2 }, { 10, 2, 79, 1 }, { 10, 3, 81, 1 }, { 11, 0, 84, 3 },
    { 12, 0, 82, 2 }, { 12, 2, 81, 2 }, { 13, 0, 77, 2 }, { 13, 2, 74, 2 },
    { 14, 0, 79, 3 }, { 14, 3, 77, 1 }, { 15, 0, 79, 2 }, { 15, 2, 76, 2 },
};

// The detune is a fraction of a note number, added before conversion to a frequency.
Tone PadVoice(int note, double length, float pan, double detune)
{
    Tone t;
    t.wave = Wave::Saw;
    t.freq = Midi(note + detune);
    t.length = length;
    t.attack = 1.4;
    t.release = 1.8;
    t.amp = 0.05f;
    // The vibrato rate depends on the note, so chord voices do not waver together: 53, 57, 60 and
    // 64 get 0.45, 0.40, 0.30 and 0.50 Hz.
    t.vibratoHz = 0.3 + 0.05 * (note % 5);
    t.vibratoDepth = 0.03;
    t.pan = pan;
    return t;
}

Tone Keys(int note, float amp, float pan)
{
    Tone t;
    t.freq = Midi(note);
    t.length = kBeat * 0.9;
    t.attack = 0.004;
    t.decay = 0.7;
    t.release = 0.5;
    t.amp = amp;
    t.fmRatio = 1.0;
    t.fmIndex = 1.4;
    t.fmDecay = 0.3;
    t.pan = pan;
    return t;
}

// Compared with Keys, the higher FM ratio gives a more bell-like tone, and the caller sets the
// length because melody notes differ.
Tone Celesta(int note, double length, float amp, float pan)
{
    Tone t;
    t.freq = Midi(note);
    t.length = length;
    t.attack = 0.005;
    t.decay = 1.1;
    t.release = 0.8;
    t.amp = amp;
    t.fmRatio = 4.0;
    t.fmIndex = 0.9;
    t.fmDecay = 0.4;
    t.vibratoHz = 4.5;
    t.vibratoDepth = 0.04;
    t.pan = pan;
    return t;
}

Sound PadLayer()
{
    Sound pad = Silence(2, kLoopSeconds);
    for (int c = 0; c < 8; ++c) {
        // A chord lasts two bars, or 8 beats, so chord c starts at beat 8c. Each note is added
        // twice, flat on the left and sharp on the right, which widens the sound.
        double start = c * 8 * kBeat;
        for (int v = 0; v < 4; ++v) {
            int note = kChords[c].voicing[v];
            Add(pad, start, PadVoice(note, 8 * kBeat, -0.6f, -0.07));
            Add(pad, start, PadVoice(note, 8 * kBeat, 0.6f, 0.07));
        }
    }
    LowPass(pad, 1300, 2);
    return pad;
}

// Broken chords on the keys, one octave above the pad, with breathing gaps;
// the pattern differs between the two bars of each chord.
Sound KeysLayer()
{
    Sound keys = Silence(2, kLoopSeconds);
    static const int patternA[8] = { 0, 2, 1, 3, -1, 2, 1, -1 };
    static const int patternB[8] = { 3, -1, 2, 1, 0, -1, 2, -1 };
    Random rnd(90);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[bar / 2];
        const int* pattern = bar % 2 == 0 ? patternA : patternB;
        for (int e = 0; e < 8; ++e) {
            // -1 marks a rest. It must be skipped before it is used as an index into voicing.
            // Skipping also draws no random number, so adding or removing a rest changes the
            // loudness of later notes.
            if (pattern[e] < 0) continue;
            int note = chord.voicing[pattern[e]] + 12;
            float amp = 0.11f * rnd.Range(0.75f, 1.0f);
            // Slots are half beats. Bar 1, slot 3 uses patternB: index 1 of the first chord, 57 +
            // 12 = 69, at 5.5 beats or 3.67 s, panned right.
            Add(keys, (bar * 4 + e * 0.5) * kBeat, Keys(note, amp, (e % 2 == 0) ? -0.25f : 0.25f));
        }
    }
    // 0.75 beat is 0.5 s, one and a half slots, and follows the tempo if kBeat changes.
    Echo(keys, kBeat * 0.75, 0.35f, 0.3f);
    return keys;
}

Sound BassLayer()
{
    Sound bass = Silence(2, kLoopSeconds);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[bar / 2];
        for (double beat : { 0.0, 2.5 }) {
            Tone b;
            b.wave = Wave::Triangle;
            b.freq = Midi(chord.bass);
            // The lengths fit between hits: 0 + 2.3 ends before 2.5, and 2.5 + 1.3 before beat 4.
            // Comparing beat with 0.0 is exact because it comes straight from the list.
            b.length = beat == 0.0 ? kBeat * 2.3 : kBeat * 1.3;
            b.attack = 0.01;
            b.decay = 1.6;
            b.release = 0.2;
            b.amp = beat == 0.0 ? 0.32f : 0.22f;
            Add(bass, (bar * 4 + beat) * kBeat, b);
            // A sine copy at the same pitch and 80% level adds weight; pitch and envelope changes
            // to b above carry over.
            Tone sub = b;
            sub.wave = Wave::Sine;
            sub.amp *= 0.8f;
            Add(bass, (bar * 4 + beat) * kBeat, sub);
        }
    }
    LowPass(bass, 900, 1);
    return bass;
}

Sound BellLayer()
{
    Sound bells = Silence(2, kLoopSeconds);
    for (const MelodyNote& m : kMelody) {
        double start = (m.bar * 4 + m.beat) * kBeat;
        Add(bells, start, Celesta(m.note, m.beats * kBeat, 0.1f, 0.15f));
    }
    return bells;
}

// A soft pulse: a muted kick on each bar and a light shaker on the off-beats.
Sound DrumLayer()
{
    Sound drums = Silence(2, kLoopSeconds);
    for (int bar = 0; bar < kBars; ++bar) {
        Tone kick;
        kick.freq = 85;
        kick.freqEnd = 48;
        kick.glide = 0.04;
        kick.length = 0.12;
        kick.decay = 0.09;
        kick.release = 0.08;
        kick.amp = 0.3f;
        Add(drums, bar * 4 * kBeat, kick);
        // Odd slots are the off-beats. Slots 3 and 7, after the second and fourth beats, are
        // louder.
        for (int e = 1; e < 8; e += 2) {
            Noise shaker;
            shaker.length = 0.04;
            shaker.attack = 0.006;
            shaker.decay = 0.02;
            shaker.release = 0.03;
            shaker.highFrom = shaker.highTo = 5000;
            shaker.lowFrom = shaker.lowTo = 12000;
            shaker.amp = e == 3 || e == 7 ? 0.05f : 0.032f;
            // Unique for each hit and never 0: bar 0 uses 2, 4, 6, 8 and bar 1 starts at 10.
            shaker.seed = static_cast<uint32_t>(bar * 8 + e + 1);
            shaker.pan = 0.3f;
            Add(drums, (bar * 4 + e * 0.5) * kBeat, shaker);
        }
    }
    return drums;
}

Sound GameMusic()
{
    // Each layer is rendered past the loop end; the overhang is folded onto
    // the start afterwards, so notes ring across the loop point. Layers are
    // independent and are rendered side by side.
    std::vector<std::future<Sound>> layers;
    // Layers may run at once because they only read constant tables and return their own Sound.
    // Keep shared mutable state out of them.
    for (Sound (*layer)() : { PadLayer, KeysLayer, BassLayer, BellLayer, DrumLayer })
        layers.push_back(std::async(std::launch::async, layer));
    Sound mix = Silence(2, kLoopSeconds);
    // Results are mixed in list order whichever finishes first. get() waits, and rethrows an
    // exception from the layer.
    for (auto& layer : layers) Mix(mix, layer.get(), 1.0f);
    // Folding comes before the reverb so that the reverb hears the wrapped notes, and normalising
    // comes last because both steps change the peak.
    FoldTail(mix, kLoopSeconds);
    ReverbLoop(mix, { 0.95f, 0.4f, 0.84f, 0.32f });
    Normalize(mix, -3.0f);
    return mix;
}

// The result tune: a rising phrase that settles on F, about six seconds.
Sound ResultTune()
{
    // One second is only a starting size; notes are placed as late as 3 s, so this relies on Add
    // extending the sound. Pads stay separate so they can be filtered alone.
    Sound s = Silence(2, 1.0), pads = Silence(2, 1.0);
    const double step = 0.16;
    const int rise[] = { 65, 69, 72, 77, 81 };
    for (int i = 0; i < 5; ++i) {
        Add(s, i * step, Keys(rise[i], 0.16f, -0.3f + 0.15f * i));
        Add(s, i * step, Celesta(rise[i] + 12, 0.3, 0.08f, 0.2f));
    }
    // Adds each note to s as keys and to pads as a pad voice. The recipe values are overridden
    // after the call: a 1.4 s attack would hardly speak in a 0.8 s chord, so it becomes 0.3 s.
    auto chord = [&](double at, std::initializer_list<int> notes, double length) {
        for (int n : notes) {
            Tone k = Keys(n, 0.1f, (n % 2) ? -0.3f : 0.3f);
            k.length = length;
            Add(s, at, k);
            Tone p = PadVoice(n, length, (n % 2) ? 0.5f : -0.5f, 0.05);
            p.attack = 0.3;
            p.amp = 0.04f;
            Add(pads, at, p);
        }
    };
    chord(0.9, { 46, 58, 62, 65, 69 }, 0.8);
    Add(s, 0.9, Celesta(86, 0.4, 0.1f, 0.1f));
    Add(s, 1.3, Celesta(84, 0.4, 0.1f, -0.1f));
    chord(1.8, { 48, 58, 60, 64, 67 }, 0.8);
    Add(s, 1.8, Celesta(82, 0.4, 0.1f, 0.1f));
    Add(s, 2.2, Celesta(79, 0.4, 0.1f, -0.1f));
    chord(2.7, { 41, 53, 57, 60, 64, 67 }, 2.2);
    const int sparkle[] = { 81, 84, 88, 89, 93 };
    // Five bells from 2.7 to 3.02 s over the last chord, moving from left to right.
    for (int i = 0; i < 5; ++i) Add(s, 2.7 + 0.08 * i, Celesta(sparkle[i], 1.2, 0.07f, -0.4f + 0.2f * i));
    Tone low;
    low.wave = Wave::Triangle;
    low.freq = Midi(41);
    low.length = 2.2;
    low.attack = 0.02;
    low.decay = 2.0;
    low.release = 0.6;
    low.amp = 0.3f;
    Add(s, 2.7, low);
    // The pad chords stay warm behind the keys, as in the game music.
    LowPass(pads, 1500, 2);
    Mix(s, pads, 1.0f);
    LowPass(s, 9000, 1);
    Reverb(s, { 0.95f, 0.4f, 0.84f, 0.32f });
    // The fade follows the reverb so it also shapes the reverb's tail; normalising then measures
    // the finished signal.
    FadeOut(s, 0.8);
    Normalize(s, -3.0f);
    return s;
}

} // namespace

void MakeMusic(AssetCatalog& catalog)
{
    // The result tune renders on another thread while GameMusic runs on this one. The catalog is
    // touched only from the calling thread.
    auto result = std::async(std::launch::async, ResultTune);
    catalog.AddSound("Sounds/Music/bgm", GameMusic(), "BGM: the game music, loops seamlessly", true);
    catalog.AddSound("Sounds/Music/result", result.get(), "RESULT: the result tune, played once");
}

} // namespace art
