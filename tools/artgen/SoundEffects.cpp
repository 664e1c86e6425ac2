/*
 * Synthesises the sound effects from tones and noise bursts and adds them to the asset catalog.
 * Each builder starts with an empty Sound, layers notes into it with Add at start times in
 * seconds, and returns it through Finish, which applies reverb, end fade and peak level. Saw
 * chords are collected in a Sound of their own so that they can be filtered before Mix brings them
 * in. MakeSoundEffects runs the builders on separate threads, which works because they share
 * nothing but constants, and then stores the results in list order on the calling thread.
 */
#include "Art.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace art {

namespace {

using namespace synth;

// A short glassy bell: a sine carrier with a decaying inharmonic modulator.
Tone Bell(double note, float amp, double decay = 0.35)
{
    Tone t;
    t.freq = Midi(note);
    // The length follows the decay, so one argument sets how long the bell rings: the default 0.35
    // gives 1.05 seconds.
    t.length = decay * 3;
    t.attack = 0.002;
    t.decay = decay;
    t.release = 0.1;
    t.amp = amp;
    t.fmRatio = 3.5;
    // High bells get a gentler modulation so their upper side bands stay
    // below the Nyquist frequency instead of folding back as noise.
    t.fmIndex = 1.6 * std::min(1.0, 2000.0 / t.freq);
    t.fmDecay = decay * 0.5;
    return t;
}

// A warm electric-piano note: FM with a 1:1 modulator whose brightness fades.
Tone Piano(double note, float amp, double length = 0.5)
{
    Tone t;
    t.freq = Midi(note);
    t.length = length;
    t.attack = 0.003;
    t.decay = 0.6;
    t.release = 0.25;
    t.amp = amp;
    t.fmRatio = 1.0;
    t.fmIndex = 2.2;
    t.fmDecay = 0.25;
    return t;
}

// The last step of each builder. Reverb comes first so that the fade also covers its tail, and
// Normalize comes last so that peakDb holds for the finished signal, whatever the layers added up
// to. The `amp` values in a builder therefore set the balance between its layers, while peakDb
// sets how loud the effect is next to the others.
Sound Finish(Sound s, float peakDb, ReverbSettings reverb)
{
    if (reverb.wet > 0) Reverb(s, reverb);
    FadeOut(s, 0.03);
    Normalize(s, peakDb);
    return s;
}

const ReverbSettings kSmallRoom { 0.35f, 0.5f, 0.7f, 0.18f };
const ReverbSettings kRoom { 0.6f, 0.45f, 0.8f, 0.3f };
const ReverbSettings kHall { 0.9f, 0.35f, 0.84f, 0.35f };

// A short upward glide from 880 to 1320 Hz, a fifth, with a noise click on the attack.
Sound ButtonOk()
{
    Sound s;
    Tone t;
    t.freq = 880;
    t.freqEnd = 1320;
    t.glide = 0.015;
    t.length = 0.03;
    t.decay = 0.04;
    t.release = 0.05;
    t.amp = 0.6f;
    Add(s, 0, t);
    // The same Tone is reused, so glide, length, decay and release carry over. Only wave, pitch
    // and level change, which puts a quiet triangle exactly one octave above the sine.
    t.wave = Wave::Triangle;
    t.freq = 1760;
    t.freqEnd = 2640;
    t.amp = 0.15f;
    Add(s, 0, t);
    Noise click;
    click.length = 0.008;
    click.decay = 0.004;
    click.highFrom = click.highTo = 2500;
    click.amp = 0.3f;
    Add(s, 0, click);
    return Finish(s, -8, kSmallRoom);
}

// The counterpart of ButtonOk: the pitch falls instead of rising, there is no click, and the peak
// is 1 dB lower.
Sound ButtonCancel()
{
    Sound s;
    Tone t;
    t.freq = 720;
    t.freqEnd = 430;
    t.glide = 0.04;
    t.length = 0.05;
    t.decay = 0.05;
    t.release = 0.06;
    t.amp = 0.6f;
    Add(s, 0, t);
    // As in ButtonOk, the second layer keeps the envelope and doubles both frequencies, 720 to
    // 1440 and 430 to 860.
    t.wave = Wave::Triangle;
    t.freq = 1440;
    t.freqEnd = 860;
    t.amp = 0.12f;
    Add(s, 0, t);
    return Finish(s, -9, kSmallRoom);
}

// A rising blip with a breath of noise whose low setting climbs along with the pitch. Its peak of
// -12 is the lowest in this set, 7 dB under BlockPut.
Sound BlockPick()
{
    Sound s;
    Tone t;
    t.freq = 520;
    t.freqEnd = 860;
    t.glide = 0.03;
    t.length = 0.04;
    t.decay = 0.03;
    t.release = 0.04;
    t.amp = 0.5f;
    Add(s, 0, t);
    Noise air;
    air.length = 0.05;
    air.decay = 0.02;
    air.lowFrom = 3000;
    air.lowTo = 9000;
    air.highFrom = air.highTo = 1500;
    air.amp = 0.25f;
    Add(s, 0, air);
    return Finish(s, -12, kSmallRoom);
}

// Three layers start together and fall: a low body for weight, a triangle knock for the contact
// and a very short noise tap. The body carries most of the level at 0.9 and also lasts longest.
Sound BlockPut()
{
    Sound s;
    Tone body;
    body.freq = 230;
    body.freqEnd = 120;
    body.glide = 0.03;
    body.length = 0.08;
    body.decay = 0.06;
    body.release = 0.06;
    body.amp = 0.9f;
    Add(s, 0, body);
    Tone knock;
    knock.wave = Wave::Triangle;
    knock.freq = 620;
    knock.freqEnd = 380;
    knock.glide = 0.02;
    knock.length = 0.03;
    knock.decay = 0.02;
    knock.release = 0.03;
    knock.amp = 0.35f;
    Add(s, 0, knock);
    Noise tap;
    tap.length = 0.03;
    tap.decay = 0.012;
    tap.lowFrom = 4000;
    tap.lowTo = 1500;
    tap.highFrom = tap.highTo = 300;
    tap.amp = 0.6f;
    Add(s, 0, tap);
    return Finish(s, -5, kSmallRoom);
}

// A quick climbing run of bells over a whoosh; each variant starts on
// another note of the scale so repeats do not sound mechanical.
Sound LineRemove(int variant)
{
    // F major pentatonic.
    static const int scale[] = { 65, 67, 69, 72, 74, 77, 79, 81, 84, 86, 89, 91 };
    Sound s;
    Noise whoosh;
    whoosh.length = 0.32;
    whoosh.attack = 0.06;
    whoosh.decay = 0.2;
    whoosh.release = 0.12;
    whoosh.lowFrom = 900;
    whoosh.lowTo = 9000;
    whoosh.highFrom = 300;
    whoosh.highTo = 2500;
    whoosh.amp = 0.35f;
    // The seed differs per variant, so the noise changes along with the notes.
    whoosh.seed = 40 + variant;
    Add(s, 0, whoosh);
    for (int i = 0; i < 5; ++i) {
        // Picks five notes and skips one scale step after the third: variant 0 uses indices 0, 1,
        // 2, 4, 5. The highest index is variant + 5, so with twelve entries the variant may be at
        // most 6, which is the largest value MakeSoundEffects passes.
        int note = scale[variant + i + (i > 2 ? 1 : 0)];
        // Each step sounds twice, as a piano note and as a bell an octave higher, and the bells
        // get softer as the run climbs, from 0.32 down to 0.20.
        Add(s, 0.045 * i, Bell(note + 12, 0.32f - 0.03f * i, 0.3));
        Add(s, 0.045 * i, Piano(note, 0.2f, 0.12));
    }
    return Finish(s, -4, kRoom);
}

// Two steps a fifth apart, 81 then 88, each bell backed by a piano note an octave below. The
// second bell rings longer so that the pair sounds finished.
Sound ComboFirst()
{
    Sound s;
    Add(s, 0, Bell(81, 0.4f));
    Add(s, 0, Piano(69, 0.25f, 0.1));
    Add(s, 0.09, Bell(88, 0.45f, 0.45));
    Add(s, 0.09, Piano(76, 0.25f, 0.2));
    return Finish(s, -4, kRoom);
}

Sound ComboMany()
{
    Sound s;
    const int notes[] = { 77, 81, 84, 89 };
    for (int i = 0; i < 4; ++i) {
        // The last note gets twice the decay of the others, so the run comes to rest on it instead
        // of breaking off.
        Add(s, 0.065 * i, Bell(notes[i] + 12, 0.35f, i == 3 ? 0.5 : 0.25));
        Add(s, 0.065 * i, Piano(notes[i], 0.22f, 0.12));
    }
    Noise sparkle;
    sparkle.length = 0.4;
    sparkle.attack = 0.15;
    sparkle.decay = 0.2;
    sparkle.release = 0.2;
    sparkle.lowFrom = sparkle.lowTo = 14000;
    sparkle.highFrom = sparkle.highTo = 6000;
    sparkle.amp = 0.12f;
    // The sparkle starts at 0.1 and swells slowly, so it comes forward as the four notes, 0.065
    // apart, reach their end.
    Add(s, 0.1, sparkle);
    return Finish(s, -3.5f, kRoom);
}

// A bright chord with a bell run and shimmer: the big moments.
Sound SpecialScore()
{
    // The saw pads get their own Sound because LowPass works on a whole Sound; the piano notes,
    // bells and shimmer in s keep their full brightness.
    Sound s, pads;
    for (int note : { 53, 60, 65, 69, 72, 79 }) {
        Tone pad;
        pad.wave = Wave::Saw;
        pad.freq = Midi(note);
        pad.length = 0.5;
        pad.attack = 0.01;
        pad.decay = 0.4;
        pad.release = 0.5;
        pad.amp = 0.07f;
        pad.vibratoHz = 5;
        pad.vibratoDepth = 0.08;
        Add(pads, 0, pad);
        Add(s, 0, Piano(note + 12, 0.1f, 0.6));
    }
    // The saw chord is softened so that it glows rather than buzzes.
    LowPass(pads, 3000, 2);
    // Mixing has to wait until the filter has run, otherwise the raw saws would go into the
    // result.
    Mix(s, pads, 1.0f);
    const int run[] = { 77, 81, 84, 86, 89, 93 };
    // The run begins just after the chord, at 0.05, and its sixth bell falls at 0.3, while the
    // chord still sounds.
    for (int i = 0; i < 6; ++i) Add(s, 0.05 + 0.05 * i, Bell(run[i] + 12, 0.25f, 0.4));
    Noise shimmer;
    shimmer.length = 0.8;
    shimmer.attack = 0.2;
    shimmer.decay = 0.5;
    shimmer.release = 0.4;
    shimmer.lowFrom = shimmer.lowTo = 12000;
    shimmer.highFrom = shimmer.highTo = 6000;
    shimmer.amp = 0.08f;
    Add(s, 0.05, shimmer);
    return Finish(s, -3, kHall);
}

Sound GoldGet()
{
    Sound s;
    Tone a;
    a.wave = Wave::Square;
    a.freq = Midi(83);
    a.length = 0.06;
    a.release = 0.01;
    a.amp = 0.16f;
    Add(s, 0, a);
    // The copy keeps the square wave and the level, so the second note differs only in pitch and
    // envelope.
    Tone b = a;
    b.freq = Midi(88);
    b.length = 0.3;
    b.decay = 0.12;
    b.release = 0.05;
    // Starts at 0.06, just as the first note's length is over, so the two follow on without a gap.
    // Notes 83 and 88 are a fourth apart, and the bells at 95 and 100 double them an octave
    // higher.
    Add(s, 0.06, b);
    Add(s, 0, Bell(95, 0.25f, 0.12));
    Add(s, 0.06, Bell(100, 0.3f, 0.25));
    return Finish(s, -6, kSmallRoom);
}

Sound MissionComplete()
{
    Sound s;
    const int notes[] = { 72, 76, 79, 84 };
    for (int i = 0; i < 4; ++i) {
        Add(s, 0.09 * i, Piano(notes[i], 0.3f, i == 3 ? 0.7 : 0.15));
        Add(s, 0.09 * i, Bell(notes[i] + 12, 0.22f, i == 3 ? 0.5 : 0.2));
    }
    // The chord enters at 0.27, the same moment as the fourth note of the run (3 * 0.09), and
    // lasts as long as that note's piano part.
    for (int note : { 64, 67, 72 }) Add(s, 0.27, Piano(note, 0.15f, 0.7));
    return Finish(s, -3.5f, kRoom);
}

// A short fanfare for a new best score.
Sound Best()
{
    Sound s, horns;
    // Adds one horn note to horns as two layers: a saw at the given pitch and a triangle an octave
    // below at 1.5 times the level, which gives the thin saw some body.
    auto horn = [&](double start, int note, double length, float amp) {
        Tone t;
        t.wave = Wave::Saw;
        t.freq = Midi(note);
        t.length = length;
        t.attack = 0.03;
        t.decay = 1.5;
        t.release = 0.25;
        t.amp = amp;
        t.vibratoHz = 5.5;
        t.vibratoDepth = 0.1;
        Add(horns, start, t);
        Tone soft = t;
        soft.wave = Wave::Triangle;
        soft.freq = Midi(note - 12);
        soft.amp = amp * 1.5f;
        Add(horns, start, soft);
    };
    horn(0.0, 67, 0.1, 0.12f);
    horn(0.12, 72, 0.1, 0.12f);
    horn(0.24, 76, 0.1, 0.12f);
    // Three short pickup notes 0.12 apart lead into this held chord, whose three notes start
    // together at 0.36. The top note is slightly louder so that the melody stands out.
    horn(0.36, 79, 0.9, 0.13f);
    horn(0.36, 76, 0.9, 0.09f);
    horn(0.36, 72, 0.9, 0.09f);
    // Brass-like, not buzzy: the saws lose their highest harmonics.
    LowPass(horns, 3500, 2);
    Mix(s, horns, 1.0f);
    const int run[] = { 84, 88, 91, 96, 100 };
    // These bells start at 0.4, just after the held chord has begun, so its attack is heard first.
    for (int i = 0; i < 5; ++i) Add(s, 0.4 + 0.06 * i, Bell(run[i], 0.2f, 0.45));
    Noise shimmer;
    shimmer.length = 1.0;
    shimmer.attack = 0.3;
    shimmer.decay = 0.6;
    shimmer.release = 0.5;
    shimmer.lowFrom = shimmer.lowTo = 12000;
    shimmer.highFrom = shimmer.highTo = 6000;
    shimmer.amp = 0.06f;
    Add(s, 0.36, shimmer);
    return Finish(s, -3, kHall);
}

Sound DailyPopup()
{
    Sound s;
    static const int scale[] = { 72, 74, 77, 79, 81, 84, 86, 89, 91, 93, 96 };
    // Eleven bells 0.055 apart, the last at 0.55. With a decay of 0.5 they overlap into one wash
    // of sound.
    for (int i = 0; i < 11; ++i) Add(s, 0.055 * i, Bell(scale[i] + 12, 0.2f, 0.5));
    for (int note : { 65, 69, 72, 76 }) {
        Tone pad;
        pad.freq = Midi(note);
        pad.length = 0.8;
        // The slow attack lets the chord swell beneath the bells instead of competing with the
        // first one.
        pad.attack = 0.25;
        pad.release = 0.5;
        pad.amp = 0.09f;
        pad.vibratoHz = 4;
        pad.vibratoDepth = 0.06;
        Add(s, 0.05, pad);
    }
    return Finish(s, -4, kHall);
}

// The score counting up for a second: ticks rising in pitch, then a ding.
Sound ScoreUp()
{
    Sound s;
    const int ticks = 24;
    for (int i = 0; i < ticks; ++i) {
        Tone t;
        // Equal steps in the exponent sound like equal steps in pitch. The ticks climb about 1.25
        // octaves, from 620 Hz at i = 0 to roughly 1470 Hz at i = 23.
        t.freq = 620.0 * std::pow(2.0, 1.3 * i / ticks);
        t.length = 0.012;
        t.decay = 0.01;
        t.release = 0.02;
        t.amp = 0.35f;
        t.wave = Wave::Triangle;
        Add(s, i * 0.04, t);
    }
    // The ding falls one tick interval after the last tick, at 24 * 0.04 = 0.96. Changing the tick
    // count or the spacing moves it and breaks the match with the one-second count-up.
    Add(s, ticks * 0.04, Bell(96, 0.5f, 0.3));
    Add(s, ticks * 0.04, Piano(84, 0.3f, 0.2));
    return Finish(s, -7, kSmallRoom);
}

// Four falling piano notes 0.22 apart, the last one held. The soft triangle chord enters at 0.66,
// together with that last note.
Sound GameOver()
{
    Sound s;
    const int notes[] = { 76, 72, 69, 65 };
    for (int i = 0; i < 4; ++i) Add(s, 0.22 * i, Piano(notes[i], 0.3f, i == 3 ? 0.9 : 0.2));
    for (int note : { 53, 60, 64 }) {
        Tone pad;
        pad.wave = Wave::Triangle;
        pad.freq = Midi(note);
        pad.length = 0.9;
        pad.attack = 0.1;
        pad.release = 0.6;
        pad.amp = 0.12f;
        Add(s, 0.66, pad);
    }
    return Finish(s, -4, kHall);
}

// Stacks a falling low thump, a metallic clang, a long noise crash and a very short crack that
// sharpens the attack. Its peak of -2.5 is the highest in this set.
Sound Hammer()
{
    Sound s;
    Tone thump;
    thump.freq = 110;
    thump.freqEnd = 42;
    thump.glide = 0.06;
    thump.length = 0.3;
    thump.decay = 0.15;
    thump.release = 0.1;
    thump.amp = 1.0f;
    Add(s, 0, thump);
    Tone clang;
    clang.freq = 420;
    clang.length = 0.5;
    clang.decay = 0.22;
    clang.release = 0.2;
    clang.amp = 0.35f;
    // A ratio that is not a whole number gives side bands outside the harmonic series, which the
    // ear takes for struck metal.
    clang.fmRatio = 1.41;
    clang.fmIndex = 4;
    clang.fmDecay = 0.15;
    Add(s, 0.002, clang);
    Noise crash;
    crash.length = 0.35;
    crash.decay = 0.12;
    crash.release = 0.15;
    crash.lowFrom = 7000;
    crash.lowTo = 1500;
    crash.highFrom = crash.highTo = 150;
    crash.amp = 0.8f;
    Add(s, 0, crash);
    Noise crack;
    crack.length = 0.02;
    crack.decay = 0.008;
    crack.highFrom = crack.highTo = 2500;
    crack.lowFrom = crack.lowTo = 12000;
    crack.amp = 0.7f;
    Add(s, 0, crack);
    return Finish(s, -2.5f, kRoom);
}

} // namespace

void MakeSoundEffects(AssetCatalog& catalog)
{
    // One sound still to be made: its catalog path, the function that builds it and the note
    // stored with it.
    struct Job {
        std::string path;
        std::function<Sound()> make;
        std::string note;
    };
    std::vector<Job> jobs {
        { "Sounds/UI/button_ok", ButtonOk, "button sound OK" },
        { "Sounds/UI/button_cancel", ButtonCancel, "button sound CANCEL" },
        { "Sounds/Effects/block_pick", BlockPick, "a waiting block lifted" },
        { "Sounds/Effects/block_put", BlockPut, "BLOCK_PUT: a block placed without removing lines" },
    };
    // The steps of 2 turn indices 0 to 3 into variants 0, 2, 4 and 6. The lambda captures i by
    // value because it runs after the loop variable is gone.
    for (int i = 0; i < 4; ++i)
        jobs.push_back({ "Sounds/Effects/line_remove_" + std::to_string(i), [i] { return LineRemove(i * 2); },
            "LINE_REMOVE: one of the line-removal sources" });
    std::vector<Job> more {
        { "Sounds/Effects/combo_first", ComboFirst, "COMBO_FIRST: combo count reaches 2" },
        { "Sounds/Effects/combo_many", ComboMany, "COMBO_MANY: combo count above 2" },
        { "Sounds/Effects/special_score", SpecialScore, "SPECIAL_SCORE: board clear and special lines" },
        { "Sounds/Effects/gold_get", GoldGet, "GET_GOLD: a gold token arrives" },
        { "Sounds/Effects/mission_complete", MissionComplete, "MISSION_COMPLETE" },
        { "Sounds/Effects/best_score", Best, "BEST: new best score on the result screen" },
        { "Sounds/Effects/daily_bonus", DailyPopup, "DAILY: the daily bonus popup opens" },
        { "Sounds/Effects/score_up", ScoreUp, "SCORE_UP: the result's one-second count-up" },
        { "Sounds/Effects/game_over", GameOver, "GAME_OVER: the first end of a game" },
        { "Sounds/Effects/hammer", Hammer, "HAMMER: the hammer strikes before a continue" },
    };
    jobs.insert(jobs.end(), more.begin(), more.end());
    // Every sound is independent, so they are synthesised side by side and
    // added in a fixed order.
    std::vector<std::future<Sound>> results;
    // The async policy starts each job right away instead of deferring it to get(). The futures
    // are stored in job order, so results[i] belongs to jobs[i], and a builder added to the list
    // must not write shared state.
    for (const Job& job : jobs) results.push_back(std::async(std::launch::async, job.make));
    // get() waits for its job, so the catalog order does not depend on which thread finishes
    // first, and AddSound runs only on the calling thread. An exception thrown in a builder comes
    // out here.
    for (size_t i = 0; i < jobs.size(); ++i) catalog.AddSound(jobs[i].path, results[i].get(), jobs[i].note);
}

} // namespace art
