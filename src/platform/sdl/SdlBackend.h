#pragma once

#include "platform/engine/Backend.h"
#include "platform/sdl/SdlCamera.h"

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

class SdlAudio;
class SdlFonts;
class SdlGraphicsWarmUp;
class SdlPainter;
class SdlPicturePrefetch;
class SdlSpriteTextures;
class SdlTextRenderer;

struct SdlBackendOptions {
    std::string title = "Block Puzzle";
    // Window size in screen points, portrait 9:16. A display too small for
    // it gets a smaller window of the same shape.
    int width = 450;
    int height = 800;
    // Shrink a window taller than the display (a page's canvas is sized by
    // the page instead).
    bool fitToDisplay = true;
    // Wait for the display's refresh on present. Benchmarks turn it off to
    // measure the work of a frame.
    bool vsync = true;
    // Keep the last frame in a texture and draw again only where it
    // changed (off: every frame is drawn whole, straight to the screen).
    bool keepFrame = true;
    // Picture files the first frames draw: they are decoded on a worker
    // while the window and the renderer are made.
    std::vector<std::string> firstPictures;
    // Load the graphics driver on a worker while the display and the
    // window open (SdlGraphicsWarmUp).
    bool warmUpGraphics = false;
    // Seconds of a frame's work after which the pictures and texts a new
    // picture still needs are readied in the frames that follow, the last
    // picture staying on the screen meanwhile (0: all at once, in the frame
    // that draws them). The page sets it: there a long frame holds up
    // everything else the browser does.
    double frameBudget = 0.0;
};

// The desktop backend on SDL2: a resizable, HiDPI-aware window showing the
// design canvas letterboxed; the draw list painted in order; mouse and one
// finger as the pointer; Escape and the Android back key as the back key;
// SDL_mixer sound with a silent fallback.
//
// Pausing: minimising the window, losing focus or going to the background
// pauses the engine from an SDL event watch, at the moment SDL learns of it
// rather than at the next frame, so the game is saved before the OS may
// stop the process. Restoring the window or focus resumes it at the next
// frame.
class SdlBackend : public Backend {
public:
    // Opens the window and renderer. nullptr with `error` set when no
    // display can be opened or no renderer created.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options, std::string& error);
    // The same in steps, so that a start can overlap them with its own
    // work. Prepare starts SDL's events; it must come before the process
    // has any thread of its own, because SDL may start a helper process
    // there (the D-Bus session's launcher, where no session bus is named)
    // by forking, and a forked child that finds a lock held by a thread
    // that is not there with it waits forever. StartWorkers then starts
    // the workers that decode the first pictures and load the graphics
    // driver; Open opens the display, the window and the renderer (false
    // with `error` set, as Create). A backend prepared, with or without
    // its workers, and never opened shuts down cleanly.
    static std::unique_ptr<SdlBackend> Prepare(const SdlBackendOptions& options);
    void StartWorkers();
    // Where no worker decodes the first pictures (the page), decodes the
    // next of them now, between StartWorkers and Open; answers whether any
    // is left. False elsewhere.
    bool DecodeFirstPicture();
    bool Open(std::string& error);
    // The first part of Open, for a start that takes it in two steps: the
    // display and the window, not yet the renderer (false with `error` set,
    // as Open; Open then only makes the renderer).
    bool OpenWindow(std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void PollEvents(std::vector<InputEvent>& events) override;
    Vector2 ScreenToWorld(Vector2 screen) const override { return m_camera.ScreenToWorld(screen); }
    void Render(const DrawList& list) override;
    bool KeepsLastFrame() const override;
    bool ReadyToDraw(const DrawList& list, double frameStartedAt) override;
    void WarmPicture(const Sprite& sprite) override;
    // Waits until a platform event arrives or the time has passed, without
    // taking the event.
    void WaitForEvents(double seconds);
    Vector2 MeasureText(std::string_view text, float fontSize, float wrapWidth) override;
    AudioOutput& Audio() override;
    ScreenShape Screen() const override;
    // The strips of the window the device covers, in window points (CSS
    // pixels on the page); the layouts keep what can be read or tapped out
    // of them.
    void SetSafeArea(float top, float bottom, float left, float right);

    // Scripted input, pushed into SDL's queue as real mouse and key events
    // at the window position of a world point, so that it takes the same
    // path as a player's mouse. Delivered by the next PollEvents.
    void InjectPointer(InputEvent::Type type, Vector2 world);
    // A press and release of a key.
    void InjectKey(SDL_Keycode key);
    void InjectQuit();

    // The next Render also reads its picture back and writes it to this PNG
    // file before presenting.
    void RequestScreenshot(std::string path);
    bool ScreenshotPending() const { return !m_screenshotPath.empty(); }
    // How the last requested screenshot went.
    bool LastScreenshotWritten() const { return m_lastScreenshotWritten; }

    const SdlCamera& Camera() const { return m_camera; }
    SDL_Window* Window() const { return m_window; }
    SDL_Renderer* Renderer() const { return m_renderer; }
    const std::string& RendererName() const { return m_rendererName; }
    // The GL renderer string under an OpenGL renderer ("" otherwise).
    const std::string& GpuName() const { return m_gpuName; }
    bool IsAccelerated() const { return m_accelerated; }
    bool HasVsync() const { return m_vsync; }
    int RefreshRate() const;
    // Whether the last frame was drawn whole rather than only where it
    // changed over the kept one.
    bool LastFrameWhole() const { return m_lastFrameWhole; }
    // Whether it went straight to the screen, not through the kept texture.
    bool LastFrameDirect() const { return m_lastFrameDirect; }
    // The next frame is drawn whole, as after the window was uncovered.
    void RedrawWhole() { m_redrawWanted = true; }
    SdlSpriteTextures& Sprites() { return *m_sprites; }
    SdlTextRenderer& Texts() { return *m_texts; }
    SdlAudio& Sound() { return *m_audio; }

private:
    SdlBackend() = default;
    void Begin(const SdlBackendOptions& options);
    static int EventWatch(void* userdata, SDL_Event* event);
    void UpdateOutputSize();
    Vector2 WindowToPixels(float x, float y) const;
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
    void Pointer(InputEvent::Type type, Vector2 pixels, std::vector<InputEvent>& out) const;
    void SaveScreenshot();

    SdlBackendOptions m_options;
    bool m_eventsStarted = false; // SDL started, its video not yet
    std::string m_eventsError;
    bool m_composeNamed = false; // until the display is open
    std::unique_ptr<SdlPicturePrefetch> m_prefetch; // until the sprites take it
    bool m_sdlStarted = false;
    bool m_watching = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::string m_rendererName;
    std::string m_gpuName;
    bool m_accelerated = false;
    bool m_vsync = false;
    std::unique_ptr<SdlFonts> m_fonts;
    std::unique_ptr<SdlSpriteTextures> m_sprites;
    std::unique_ptr<SdlTextRenderer> m_texts;
    std::unique_ptr<SdlPainter> m_painter;
    // The scene's backdrop enlarged to fill the bars, kept to draw without
    // allocating each frame.
    DrawList m_backdrop;
    std::unique_ptr<SdlAudio> m_audio;
    std::unique_ptr<SdlGraphicsWarmUp> m_graphicsWarmUp;
    SdlCamera m_camera;
    std::array<float, 4> m_safeArea {}; // top, bottom, left, right in points
    float m_pixelsPerPointX = 1.0f;
    float m_pixelsPerPointY = 1.0f;

    // The pointer: the mouse, or the first finger down while the mouse is up.
    bool m_mouseDown = false;
    bool m_fingerDown = false;
    SDL_FingerID m_finger = 0;
    Vector2 m_injectedAt; // window points of the last scripted pointer event

    // Nothing presented yet, or the window's picture was lost (uncovered,
    // resized, the device reset): the next frame is drawn in any case.
    bool m_redrawWanted = true;

    // The frame kept between frames: what moves is drawn again over it
    // region by region, and the whole of it goes to the screen.
    bool UseFrameTexture();
    // The regions changed items cover now or covered in the last frame,
    // clipped to the canvas and merged where they meet; false when a whole
    // frame is the better choice.
    bool FindDamage(const DrawList& list, const SDL_Rect& canvas);
    static constexpr std::size_t kMostRegions = 24;
    bool m_keepFrame = true;
    std::uint64_t m_framesShown = 0;
    SDL_Texture* m_frameTexture = nullptr;
    int m_frameTextureWidth = 0;
    int m_frameTextureHeight = 0;
    bool m_frameTextureDrawn = false;
    std::vector<SDL_Rect> m_bounds;     // each item's pixels this frame
    std::vector<SDL_Rect> m_lastBounds; // and in the last drawn frame
    std::vector<SDL_Rect> m_damage;
    bool m_lastFrameWhole = true;
    bool m_lastFrameDirect = true;
    bool m_lastFrameMostChanged = false;
    std::string m_screenshotPath;
    bool m_lastScreenshotWritten = false;
};
