#pragma once

#include "platform/base/Math.h"
#include "platform/engine/Input.h"

#include <algorithm>
#include <string_view>
#include <vector>

struct Sprite;
struct AudioClip;
class Image;
class Text;

// One thing to draw, in drawing order, in world units.
struct DrawItem {
    const Image* image = nullptr; // exactly one of image / text is set
    const Text* text = nullptr;
    Rect rect;
    Vector2 scale { 1.0f, 1.0f }; // world scale, for text size
    Color color;
    // Whether it looks different from the item at the same place in the
    // last drawn list; only meaningful while the list's sameCountAsLast.
    bool changed = true;
};

struct DrawList {
    std::vector<DrawItem> items;
    // Set by the engine when the last drawn list had as many items: then
    // every item not marked changed draws exactly the same pixels as its
    // counterpart there did, and a backend that kept that picture need
    // draw again only where changed items were and are.
    bool sameCountAsLast = false;
};

// The sound output a backend provides. Voices are small integers; a voice
// that ended is simply no longer playing.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual int Play(const AudioClip* clip, bool loop, float volume, bool muted) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetMuted(int voice, bool muted) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetPaused(bool paused) = 0;
};

// The screen as the design canvas sees it, in design units: 720 wide, as
// tall as the screen's shape asks (1280 at 9:16, up to 1680 at 9:21; a
// wider screen keeps 1280 and shows the canvas between side bars), and the
// strips along its edges that the device itself covers (a notch, rounded
// corners, the home indicator), where nothing to read or tap may go.
struct ScreenShape {
    static constexpr float kWidth = 720.0f;
    // The height the layouts are drawn for; anchors move things from there.
    static constexpr float kDesignHeight = 1280.0f;
    static constexpr float kMinHeight = 1280.0f;
    static constexpr float kMaxHeight = 1680.0f; // 9:21

    float height = kDesignHeight;
    float insetTop = 0.0f;
    float insetBottom = 0.0f;
    float insetLeft = 0.0f;
    float insetRight = 0.0f;
    // The least width and height of a button's or toggle's touch area:
    // 88 units, 44 CSS px on a 360-px-wide phone, and more where the canvas
    // is drawn smaller than that (a low landscape window), so that a
    // fingertip still finds it.
    float touchArea = 88.0f;

    // The canvas height for a screen of this many pixels.
    static float HeightFor(float pixelWidth, float pixelHeight)
    {
        if (!(pixelWidth > 0.0f) || !(pixelHeight > 0.0f))
            return kDesignHeight;
        return std::clamp(kWidth * pixelHeight / pixelWidth, kMinHeight, kMaxHeight);
    }
    // The edges of the screen and of the part of it kept clear, in world
    // units from the canvas centre.
    float Top() const { return height * 0.5f; }
    float Bottom() const { return -height * 0.5f; }
    float SafeTop() const { return Top() - insetTop; }
    float SafeBottom() const { return Bottom() + insetBottom; }
    float SafeLeft() const { return -kWidth * 0.5f + insetLeft; }
    float SafeRight() const { return kWidth * 0.5f - insetRight; }
    constexpr bool operator==(const ScreenShape&) const = default;
};

// The seam between the engine and a platform: events in, pictures and
// sound out. The headless backend and the SDL backend implement it.
class Backend {
public:
    virtual ~Backend() = default;
    // Appends this frame's platform events, in order.
    virtual void PollEvents(std::vector<InputEvent>& events) = 0;
    virtual Vector2 ScreenToWorld(Vector2 screen) const = 0;
    virtual void Render(const DrawList& list) = 0;
    // Whether the screen still shows the last rendered frame, so that an
    // unchanged frame need not be rendered again (false after the window
    // was uncovered or resized, or while a screenshot is wanted).
    virtual bool KeepsLastFrame() const { return false; }
    // Readies what the list's items need before Render draws them (the
    // pictures' and texts' textures), item by item, until the platform's
    // share of a frame counted from frameStartedAt (Time::SecondsSinceLaunch)
    // is used up; at least one item not ready yet is readied on every call,
    // so that a frame always comes. Returns whether every item is ready: a
    // new screen full of pictures and texts is then readied over a few
    // frames while the last picture stays on the screen, instead of in one
    // long frame. The engine asks only while the backend keeps the last
    // frame.
    virtual bool ReadyToDraw(const DrawList& /*list*/, double /*frameStartedAt*/) { return true; }
    // Loads a picture's texture ahead of its first draw (a screen still to
    // come), kept as if it had just been drawn.
    virtual void WarmPicture(const Sprite& /*sprite*/) {}
    // Size in world units of a text laid out at a font size, wrapped at
    // wrapWidth (0: no wrapping).
    virtual Vector2 MeasureText(std::string_view text, float fontSize, float wrapWidth) = 0;
    virtual AudioOutput& Audio() = 0;
    // The screen's shape this frame; the layouts' anchors follow it.
    virtual ScreenShape Screen() const { return {}; }
};
