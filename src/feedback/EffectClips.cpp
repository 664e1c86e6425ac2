/*
 * Builds the keyframe clips for the board effects in code. Each Make function fills tracks
 * addressed by child name and, where the clip has to call back, adds events by name; the effect
 * components register handlers under the same strings, so a renamed event needs both sides
 * changed. The public functions each hand out one shared clip.
 */
#include "feedback/EffectClips.h"

namespace EffectClips {

namespace {

using Property = AnimationClip::Property;
using Curve = AnimationClip::Curve;

void Keys(AnimationClip::Track& track, std::initializer_list<AnimationClip::Key> keys) { track.keys = keys; }

AnimationClip MakeCombo()
{
    AnimationClip clip;
    clip.name = "EffectCombo";
    clip.duration = kComboDuration;
    Keys(clip.AddTrack(kBody, Property::Scale, Curve::EaseOut), { { 0.0f, 0.4f }, { 0.12f, 1.2f }, { 0.22f, 1.0f } });
    Keys(clip.AddTrack(kBody, Property::PositionY, Curve::EaseOut), { { 0.0f, 0.0f }, { kComboDuration, 36.0f } });
    // Opaque until 0.6, then down to 0 at the clip's end, so EndAnimation switches off an effect
    // that is already invisible.
    Keys(clip.AddTrack("", Property::Alpha), { { 0.0f, 1.0f }, { 0.6f, 1.0f }, { kComboDuration, 0.0f } });
    clip.AddEvent(kComboDuration, "EndAnimation");
    return clip;
}

AnimationClip MakeMapClear()
{
    AnimationClip clip;
    clip.name = "EffectMapClear";
    clip.duration = kMapClearDuration;
    // Pops past full size to 1.15, settles at 1 by 0.32 and holds until 1.2, then swells to 1.1
    // during the fade.
    Keys(clip.AddTrack(kBody, Property::Scale, Curve::EaseOut),
        { { 0.0f, 0.3f }, { 0.2f, 1.15f }, { 0.32f, 1.0f }, { 1.2f, 1.0f }, { kMapClearDuration, 1.1f } });
    Keys(clip.AddTrack(kBody, Property::PositionY, Curve::EaseInOut), { { 0.0f, 0.0f }, { kMapClearDuration, 48.0f } });
    Keys(clip.AddTrack("", Property::Alpha), { { 0.0f, 1.0f }, { 1.2f, 1.0f }, { kMapClearDuration, 0.0f } });
    clip.AddEvent(kMapClearDuration, "EndAnimation");
    return clip;
}

AnimationClip MakeHammer()
{
    AnimationClip clip;
    clip.name = "EffectHammer";
    clip.duration = kHammerDuration;
    // The approach from above, then the strike onto the board's centre.
    Keys(clip.AddTrack(kHammer, Property::PositionY, Curve::EaseOut),
        { { 0.0f, 330.0f }, { 0.3f, 150.0f }, { kHammerStrike, -40.0f } });
    Keys(clip.AddTrack(kHammer, Property::Scale, Curve::EaseOut), { { 0.0f, 0.6f }, { 0.3f, 1.0f } });
    // The recoil: the head shakes sideways for a moment after the blow.
    Keys(clip.AddTrack(kHammer, Property::PositionX),
        { { kHammerStrike, 0.0f }, { 0.46f, -10.0f }, { 0.52f, 8.0f }, { 0.58f, -4.0f }, { 0.64f, 0.0f } });
    // The blow widens the head to 1.12 and flattens it to 0.84 at 0.47; both are back at 1 by 0.6.
    Keys(clip.AddTrack(kHammerHead, Property::ScaleX, Curve::EaseOut),
        { { kHammerStrike, 1.0f }, { 0.47f, 1.12f }, { 0.6f, 1.0f } });
    Keys(clip.AddTrack(kHammerHead, Property::ScaleY, Curve::EaseOut),
        { { kHammerStrike, 1.0f }, { 0.47f, 0.84f }, { 0.6f, 1.0f } });
    // The ring is still active when the clip ends, so the key at 0 is what hides it again on a
    // replay.
    Keys(clip.AddTrack(kWave, Property::Active, Curve::Step), { { 0.0f, 0.0f }, { kHammerStrike, 1.0f } });
    Keys(clip.AddTrack(kWave, Property::Scale, Curve::EaseOut), { { kHammerStrike, 0.2f }, { 0.85f, 2.4f } });
    Keys(clip.AddTrack(kWave, Property::Alpha), { { kHammerStrike, 0.9f }, { 0.85f, 0.0f } });
    Keys(clip.AddTrack(kFlash, Property::Alpha),
        { { 0.0f, 0.0f }, { kHammerStrike, 0.0f }, { 0.46f, 0.55f }, { 0.75f, 0.0f } });
    Keys(clip.AddTrack("", Property::Alpha), { { 0.0f, 1.0f }, { 1.0f, 1.0f }, { kHammerDuration, 0.0f } });
    clip.AddEvent(kHammerStrike, "PlayEffectSound");
    clip.AddEvent(kHammerStrike, "RemoveBlocks");
    clip.AddEvent(kHammerDuration, "EndAnimation");
    return clip;
}

// Has no alpha track because EffectLineScore fades the images itself: 0.5 seconds of hold plus 1 /
// 2.5 = 0.4 seconds of fade match the 0.9 of this clip. A change to either side needs the other
// checked.
AnimationClip MakeLineScore()
{
    AnimationClip clip;
    clip.name = "EffectLineScore";
    clip.duration = kLineScoreDuration;
    Keys(clip.AddTrack(kBody, Property::Scale, Curve::EaseOut), { { 0.0f, 0.6f }, { 0.12f, 1.12f }, { 0.22f, 1.0f } });
    Keys(clip.AddTrack(kBody, Property::PositionY, Curve::EaseOut), { { 0.0f, 0.0f }, { kLineScoreDuration, 56.0f } });
    return clip;
}

} // namespace

const AnimationClip& Combo()
{
    // Built on the first call and kept until the program ends, so a caller may hold on to the
    // reference.
    static const AnimationClip clip = MakeCombo();
    return clip;
}

const AnimationClip& MapClear()
{
    static const AnimationClip clip = MakeMapClear();
    return clip;
}

const AnimationClip& Hammer()
{
    static const AnimationClip clip = MakeHammer();
    return clip;
}

const AnimationClip& LineScore()
{
    static const AnimationClip clip = MakeLineScore();
    return clip;
}

} // namespace EffectClips
