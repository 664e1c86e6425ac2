#include "platform/sdl/SdlCamera.h"

#include <algorithm>

void SdlCamera::SetOutputSize(int width, int height)
{
    // A zero-sized output (a minimised window) keeps a usable scale so
    // that conversions never divide by zero.
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    m_canvasHeight = ScreenShape::HeightFor(static_cast<float>(m_width), static_cast<float>(m_height));
    m_scale = std::min(static_cast<float>(m_width) / kDesignWidth, static_cast<float>(m_height) / m_canvasHeight);
}

void SdlCamera::SetSafeArea(float top, float bottom, float left, float right)
{
    // A browser may report nonsense while it lays out; negative or
    // non-numbers count as no inset.
    auto clean = [](float v) { return v > 0.0f ? v : 0.0f; };
    m_insetTop = clean(top);
    m_insetBottom = clean(bottom);
    m_insetLeft = clean(left);
    m_insetRight = clean(right);
}

ScreenShape SdlCamera::Shape() const
{
    // An inset counts only for the part of it that reaches into the canvas:
    // a bar beside or above the canvas already keeps the content clear.
    const Viewport v = CanvasViewport();
    const float right = static_cast<float>(m_width) - v.x - v.width;
    const float bottom = static_cast<float>(m_height) - v.y - v.height;
    auto into = [&](float inset, float bar) {
        return std::clamp((inset - bar) / m_scale, 0.0f, m_canvasHeight * 0.25f);
    };
    ScreenShape shape;
    shape.height = m_canvasHeight;
    shape.insetTop = into(m_insetTop, v.y);
    shape.insetBottom = into(m_insetBottom, bottom);
    shape.insetLeft = into(m_insetLeft, v.x);
    shape.insetRight = into(m_insetRight, right);
    return shape;
}

Vector2 SdlCamera::WorldToScreen(Vector2 world) const
{
    return { static_cast<float>(m_width) * 0.5f + world.x * m_scale,
        static_cast<float>(m_height) * 0.5f - world.y * m_scale };
}

Vector2 SdlCamera::ScreenToWorld(Vector2 screen) const
{
    return { (screen.x - static_cast<float>(m_width) * 0.5f) / m_scale,
        (static_cast<float>(m_height) * 0.5f - screen.y) / m_scale };
}

SdlCamera::Viewport SdlCamera::CanvasViewport() const
{
    const float w = kDesignWidth * m_scale;
    const float h = m_canvasHeight * m_scale;
    return { (static_cast<float>(m_width) - w) * 0.5f, (static_cast<float>(m_height) - h) * 0.5f, w, h };
}
