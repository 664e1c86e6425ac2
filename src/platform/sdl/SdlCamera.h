#pragma once

#include "platform/base/Math.h"

// The letterbox camera: the design canvas (720 x 1280 units, origin at the
// centre, y up) scaled uniformly to fit the renderer's output and centred,
// with bars on the sides that do not match its 9:16 shape. Screen
// coordinates are output pixels, origin at the top left, y down.
class SdlCamera {
public:
    static constexpr float kDesignWidth = 720.0f;
    static constexpr float kDesignHeight = 1280.0f;

    // The renderer's output size in pixels (HiDPI: larger than the window).
    void SetOutputSize(int width, int height);

    Vector2 WorldToScreen(Vector2 world) const;
    Vector2 ScreenToWorld(Vector2 screen) const;
    // Pixels per design unit.
    float Scale() const { return m_scale; }
    int OutputWidth() const { return m_width; }
    int OutputHeight() const { return m_height; }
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
};
