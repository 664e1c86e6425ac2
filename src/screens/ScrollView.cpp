#include "screens/ScrollView.h"

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace {

// How fast a flick slows down: the speed left after one second.
constexpr float kFlickRetainedPerSecond = 0.05f;
constexpr float kFlickStopSpeed = 5.0f;
constexpr double kFlickMaxRest = 0.1;
// How quickly content at rest glides onto a whole line.
constexpr float kSettlePerSecond = 14.0f;

} // namespace

float ScrollView::MaxOffset() const
{
    if (!content)
        return 0.0f;
    const float visible = GetNode()->size.y - 2.0f * padding;
    return std::max(0.0f, content->size.y - visible);
}

void ScrollView::SetOffset(float offset)
{
    m_offset = std::clamp(offset, 0.0f, MaxOffset());
    Apply();
}

float ScrollView::WorldToLocalScale() const
{
    const float scale = GetNode()->WorldScale().y;
    return scale != 0.0f ? 1.0f / scale : 1.0f;
}

void ScrollView::OnPointerDown(const PointerEvent&)
{
    m_dragging = true;
    m_velocity = 0.0f;
}

void ScrollView::OnDrag(const PointerEvent& event)
{
    // Content follows the finger: moving up shows what lies further down.
    const float step = event.delta.y * WorldToLocalScale();
    SetOffset(m_offset + step);
    const float dt = Time::UnscaledDeltaTime();
    if (dt > 0.0f)
        m_velocity = step / dt;
    m_lastDragTime = Time::RealtimeSinceStartup();
}

void ScrollView::OnPointerUp(const PointerEvent&)
{
    m_dragging = false;
    // A finger that rested before letting go does not flick.
    if (Time::RealtimeSinceStartup() - m_lastDragTime > kFlickMaxRest)
        m_velocity = 0.0f;
}

void ScrollView::OnEnable() { SetOffset(m_offset); }

float ScrollView::RestingOffset(float offset) const
{
    const float max = MaxOffset();
    if (lineStep <= 0.0f || offset >= max)
        return std::clamp(offset, 0.0f, max);
    const float line = std::round(offset / lineStep) * lineStep;
    // Past the last whole line the box rests at the end.
    return line > max - lineStep * 0.5f ? max : std::clamp(line, 0.0f, max);
}

void ScrollView::Update()
{
    // The content's height may change after a layout pass; keep the offset
    // valid and the bar in step with it every frame.
    if (m_dragging || std::fabs(m_velocity) < kFlickStopSpeed) {
        if (!m_dragging) {
            m_velocity = 0.0f;
            // Glides onto the nearest whole line within a few frames.
            const float rest = RestingOffset(m_offset);
            const float gap = rest - m_offset;
            const float dt = Time::UnscaledDeltaTime();
            m_offset = std::fabs(gap) < 0.5f ? rest : m_offset + gap * std::min(1.0f, dt * kSettlePerSecond);
        }
        SetOffset(m_offset);
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    SetOffset(m_offset + m_velocity * dt);
    if (m_offset <= 0.0f || m_offset >= MaxOffset())
        m_velocity = 0.0f;
    else
        m_velocity *= std::pow(kFlickRetainedPerSecond, dt);
}

void ScrollView::Apply()
{
    Node* viewport = GetNode();
    if (content) {
        const float top = viewport->size.y * 0.5f - padding;
        content->localPosition.y = top - content->size.y * 0.5f + m_offset;
    }
    const float max = MaxOffset();
    if (more)
        more->SetActive(m_offset < max - 0.5f);
    if (!thumb)
        return;
    thumb->SetActive(max > 0.0f);
    if (max <= 0.0f || !content)
        return;
    const float track = viewport->size.y - 2.0f * padding;
    const float visible = track / (track + max);
    thumb->size.y = std::max(40.0f, track * visible);
    const float travel = track - thumb->size.y;
    thumb->localPosition.y = track * 0.5f - thumb->size.y * 0.5f - travel * (m_offset / max);
}
