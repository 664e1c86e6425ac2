#pragma once

#include "platform/base/Math.h"
#include "platform/engine/Backend.h"

// The camera of the design canvas: 720 units wide, origin at the centre, y
// up. In portrait the canvas takes the screen's shape, from 1280 units tall
// at 9:16 up to 1680 at 9:21, so a phone shows it edge to edge; a screen
// wider than 9:16 fits the 1280-unit height and shows bars beside it, and
// one taller than 9:21 fits the width with bars above and below. Screen
// coordinates are output pixels, origin at the top left, y down.
class SdlCamera {
public:
    static constexpr float kDesignWidth = ScreenShape::kWidth;
    static constexpr float kDesignHeight = ScreenShape::kDesignHeight;

    // The renderer's output size in pixels (HiDPI: larger than the window).
    void SetOutputSize(int width, int height);
    // The strips of the output the device covers (notch, rounded corners,
    // home indicator), in output pixels.
    void SetSafeArea(float top, float bottom, float left, float right);

    Vector2 WorldToScreen(Vector2 world) const;
    Vector2 ScreenToWorld(Vector2 screen) const;
    // Pixels per design unit.
    float Scale() const { return m_scale; }
    int OutputWidth() const { return m_width; }
    int OutputHeight() const { return m_height; }
    // The canvas height in design units.
    float CanvasHeight() const { return m_canvasHeight; }
    // The canvas and the insets that fall inside it, in design units.
    ScreenShape Shape() const;
    // The canvas in output pixels: left, top, width, height.
    struct Viewport {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };
    Viewport CanvasViewport() const;

private:
    int m_width = 720;
    int m_height = 1280;
    float m_scale = 1.0f;
    float m_canvasHeight = kDesignHeight;
    float m_insetTop = 0.0f;
    float m_insetBottom = 0.0f;
    float m_insetLeft = 0.0f;
    float m_insetRight = 0.0f;
};
