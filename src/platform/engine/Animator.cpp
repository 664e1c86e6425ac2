/*
 * Plays a keyed clip on a node and its children. Play resolves the tracks into bindings, applies
 * the pose at time 0 and registers with the engine; Advance then moves the time, poses the targets
 * and fires the events passed, until Stop unregisters. An event handler may stop the animator or
 * switch clips in the middle of a step, so the state is checked again after FireEvents. Bindings
 * point into the clip's track list, which must not change while they are in use.
 */
#include "platform/engine/Animator.h"

#include "platform/base/Log.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"

#include <algorithm>
#include <cmath>

namespace {

// Each curve keeps 0 and 1 in place. At u = 0.25, EaseOut gives 0.4375 and EaseInOut 0.15625. Step
// is dealt with in Evaluate before this is called.
float Shape(AnimationClip::Curve curve, float u)
{
    switch (curve) {
    case AnimationClip::Curve::EaseOut:
        return 1.0f - (1.0f - u) * (1.0f - u);
    case AnimationClip::Curve::EaseInOut:
        return u * u * (3.0f - 2.0f * u);
    default:
        return u;
    }
}

// The key index whose time is the last one at or before t (0 before the first).
std::size_t KeyAt(const std::vector<AnimationClip::Key>& keys, float t)
{
    // Relies on ascending times. Of several keys at the same time, the last one wins.
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t)
        ++i;
    return i;
}

float Evaluate(const AnimationClip::Track& track, float t)
{
    const auto& keys = track.keys;
    if (keys.empty())
        return 0.0f;
    if (t <= keys.front().time)
        return keys.front().value;
    if (t >= keys.back().time)
        return keys.back().value;
    // The two returns above leave t strictly between the first and last key, so key i + 1 exists.
    const std::size_t i = KeyAt(keys, t);
    if (track.curve == AnimationClip::Curve::Step)
        return keys[i].value;
    const auto& a = keys[i];
    const auto& b = keys[i + 1];
    const float span = b.time - a.time;
    // For keys (time 1, value 10) and (time 3, value 20), t = 2 gives u = 0.5: 15 when linear,
    // 17.5 with EaseOut.
    const float u = span <= 0.0f ? 1.0f : std::clamp((t - a.time) / span, 0.0f, 1.0f);
    return a.value + (b.value - a.value) * Shape(track.curve, u);
}

} // namespace

void Animator::SetEventHandler(const std::string& name, std::function<void()> handler)
{
    for (Handler& h : m_handlers) {
        if (h.name == name) {
            h.call = std::move(handler);
            return;
        }
    }
    m_handlers.push_back({ name, std::move(handler) });
}

void Animator::Register(bool on)
{
    if (on == m_registered)
        return;
    Engine* engine = Engine::Current();
    if (!engine)
        return;
    // Set only once an engine is there, so a Play without one leaves the flag off and a later Play
    // tries again.
    m_registered = on;
    if (on)
        engine->AddAnimator(this);
    else
        engine->RemoveAnimator(this);
}

void Animator::Bind()
{
    m_bindings.clear();
    if (!clip)
        return;
    m_bindings.reserve(clip->tracks.size());
    for (const auto& track : clip->tracks) {
        Node* target = track.path.empty() ? GetNode() : GetNode()->Find(track.path);
        // A missing child costs only its own track; the others still play. Components are looked
        // up here once, so one added later is not animated until the next Play.
        if (!target) {
            Log::Error("Animation " + clip->name + ": no child " + track.path + " under " + GetNode()->Path());
            continue;
        }
        m_bindings.push_back({ &track, target, target->GetComponent<Image>(), target->GetComponent<Text>(),
            target->GetComponent<CanvasGroup>() });
    }
}

void Animator::Play(const AnimationClip* newClip)
{
    clip = newClip;
    Play();
}

void Animator::Play()
{
    // An inactive animator does not start, but Play(newClip) has already stored the clip, so
    // OnEnable can start it later if playOnEnable is set.
    if (!clip || !IsActiveAndEnabled())
        return;
    Bind();
    m_time = 0.0f;
    m_playing = true;
    // Makes the first Advance include its starting time; otherwise an event at time 0 would be
    // missed.
    m_firstStep = true;
    Apply(0.0f);
    Register(true);
}

void Animator::Stop()
{
    m_playing = false;
    Register(false);
}

void Animator::OnEnable()
{
    if (playOnEnable && clip)
        Play();
}

void Animator::OnDisable() { Stop(); }

void Animator::OnDestroy() { Stop(); }

void Animator::FireEvents(float from, float to, bool inclusiveFrom)
{
    const AnimationClip* playing = clip;
    for (const auto& key : playing->events) {
        // Steps normally cover (from, to]: an event at 0.5 fires in the step from 0.4 to 0.5 and
        // not again in the one from 0.5 to 0.6.
        const bool after = inclusiveFrom ? key.time >= from : key.time > from;
        if (!after || key.time > to)
            continue;
        for (const Handler& h : m_handlers) {
            if (h.name == key.name && h.call) {
                h.call();
                break;
            }
        }
        // A handler may have stopped this animator or started another clip.
        if (!m_playing || clip != playing)
            return;
    }
}

void Animator::Advance(float deltaTime)
{
    if (!m_playing || !clip)
        return;
    const AnimationClip* playing = clip;
    const float duration = std::max(playing->duration, 0.0f);
    float from = m_time;
    float to = m_time + deltaTime * speed;
    bool inclusive = m_firstStep;
    m_firstStep = false;

    if (playing->loop && duration > 0.0f) {
        // One long step may pass the end several times. With duration 1, time 0.9 and a step of
        // 1.3, events fire over (0.9, 1], [0, 1] and [0, 0.2], and the time becomes 0.2.
        while (to >= duration) {
            FireEvents(from, duration, inclusive);
            if (!m_playing || clip != playing)
                return;
            to -= duration;
            from = 0.0f;
            inclusive = true;
        }
        FireEvents(from, to, inclusive);
        if (!m_playing || clip != playing)
            return;
        m_time = to;
        Apply(to);
        return;
    }

    // A looping clip of zero duration comes here too and ends at once, as the loop above would not
    // finish with nothing to subtract.
    const bool ends = to >= duration;
    if (ends)
        to = duration;
    m_time = to;
    // Posed before the events fire, so a handler at the end of the clip finds the final pose in
    // place.
    Apply(to);
    FireEvents(from, to, inclusive);
    // The clip check leaves a different clip started by a handler running.
    if (ends && m_playing && clip == playing)
        Stop();
}

void Animator::Apply(float time)
{
    // The animator's own step overrides the clip's. With a step of 0.25, time 0.6 shows the pose
    // of 0.5; events still use the unrounded time.
    const float step = sampleStep > 0.0f ? sampleStep : clip ? clip->sampleStep : 0.0f;
    if (step > 0.0f)
        time = std::floor(time / step) * step;
    for (const Binding& b : m_bindings) {
        const AnimationClip::Track& track = *b.track;
        // Skipped because Evaluate answers 0 for no keys, which would overwrite the property.
        if (track.keys.empty())
            continue;
        const float v = Evaluate(track, time);
        switch (track.property) {
        case AnimationClip::Property::PositionX:
            b.target->localPosition.x = v;
            break;
        case AnimationClip::Property::PositionY:
            b.target->localPosition.y = v;
            break;
        case AnimationClip::Property::ScaleX:
            b.target->localScale.x = v;
            break;
        case AnimationClip::Property::ScaleY:
            b.target->localScale.y = v;
            break;
        case AnimationClip::Property::Scale:
            b.target->localScale.x = v;
            b.target->localScale.y = v;
            break;
        case AnimationClip::Property::Alpha:
            // Only the first of group, image and text is changed, so a group's image keeps its own
            // alpha.
            if (b.group)
                b.group->alpha = v;
            else if (b.image)
                b.image->color.a = v;
            else if (b.text)
                b.text->color.a = v;
            break;
        case AnimationClip::Property::Active:
            // The animator's own node is left alone: switching it off could stop the animation
            // through OnDisable.
            if (b.target != GetNode())
                b.target->SetActive(v > 0.5f);
            break;
        case AnimationClip::Property::Sprite:
            // Pictures cannot be blended: the key at or before the time is shown whatever the
            // curve, and the first key's picture before that.
            if (b.image)
                b.image->sprite = track.keys[KeyAt(track.keys, time)].sprite;
            break;
        }
    }
}
