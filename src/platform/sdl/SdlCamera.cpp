/*
 * Converts between design units and output pixels through one uniform scale, which SetOutputSize
 * derives and both conversions and the viewport share, so it must run again when the output
 * changes size.
 */
#include "platform/sdl/SdlCamera.h"

#include <algorithm>

void SdlCamera::SetOutputSize(int width, int height)
{
    // A zero-sized output (a minimised window) keeps a usable scale so
    // that conversions never divide by zero.
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    m_scale = std::min(static_cast<float>(m_width) / kDesignWidth, static_cast<float>(m_height) / kDesignHeight);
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
    // An output of 1000 x 1280 gives the scale min(1.39, 1.0) = 1, so the canvas is 720 pixels
    // wide and starts at x = 140.
    const float w = kDesignWidth * m_scale;
    const float h = kDesignHeight * m_scale;
    return { (static_cast<float>(m_width) - w) * 0.5f, (static_cast<float>(m_height) - h) * 0.5f, w, h };
}
