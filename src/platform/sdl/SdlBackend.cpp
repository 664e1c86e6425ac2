#include "platform/sdl/SdlBackend.h"

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Time.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlGraphicsWarmUp.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlPicturePrefetch.h"
#include "platform/sdl/SdlSpriteTextures.h"
#include "platform/sdl/SdlTextRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// The bars around the canvas and the canvas itself before anything is drawn.
constexpr SDL_Color kLetterbox { 6, 8, 16, 255 };
constexpr SDL_Color kCanvas { 0, 0, 0, 255 };

KeyCode KeyOf(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    default:
        return KeyCode::None;
    }
}

std::string NoDisplayHint()
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland))
        return " (neither DISPLAY nor WAYLAND_DISPLAY is set: run it in a desktop session, or under xvfb-run)";
    std::string named;
    if (display && *display)
        named = std::string("DISPLAY=") + display;
    if (wayland && *wayland)
        named += (named.empty() ? "" : ", ") + std::string("WAYLAND_DISPLAY=") + wayland;
    return " (no display answers at " + named + ")";
}

// Drivers that open no window anyone can see. SDL falls back to them when no
// display answers, which would leave the game running unseen for ever; they
// are used only when SDL_VIDEODRIVER names them (tests, servers).
bool ShowsNothing(std::string_view driver)
{
    for (std::string_view hidden : { "offscreen", "dummy", "evdev" })
        if (driver.size() == hidden.size()
            && std::equal(driver.begin(), driver.end(), hidden.begin(),
                [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
            return true;
    return false;
}

// Starts SDL's video on the first display driver that opens, in SDL's own
// order, or on the one SDL_VIDEODRIVER names. Answers SDL's reasons when
// none opens.
bool StartVideo(std::string& error)
{
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (named && *named) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            return true;
        error = SDL_GetError();
        return false;
    }
    std::string reasons;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (!driver || ShowsNothing(driver))
            continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!started) {
            const std::string why = SDL_GetError();
            reasons += (reasons.empty() ? "" : "; ") + (why.find(driver) == std::string::npos ? driver + (": " + why) : why);
        }
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (started)
            return true;
    }
    error = reasons.empty() ? "no display driver in this SDL" : reasons;
    return false;
}

// On X11, SDL opens an input method for typed text while the display
// opens, and libX11 then reads and parses the locale's whole compose table
// (about 6,000 lines for UTF-8 locales), a tenth of the way to the first
// frame. The game takes no typed text, only keys, which arrive the same
// without one; it names an empty table until the display is open, unless
// XCOMPOSEFILE is set already. True when it named one: the name is taken
// back then, so that programs the game starts (the browser for a link)
// keep the player's table. Named before the backend's workers start and
// taken back as the last entry of the environment, so that no thread ever
// reads the environment while its list moves.
bool NameNoComposeTable()
{
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    if (std::getenv("XCOMPOSEFILE"))
        return false;
    return setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
#else
    return false;
#endif
}

void TakeBackComposeTable(bool named)
{
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    if (named)
        unsetenv("XCOMPOSEFILE");
#else
    (void)named;
#endif
}

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options, std::string& error)
{
    std::unique_ptr<SdlBackend> backend = Prepare(options);
    backend->StartWorkers();
    if (!backend->Open(error))
        return nullptr;
    return backend;
}

std::unique_ptr<SdlBackend> SdlBackend::Prepare(const SdlBackendOptions& options)
{
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->Begin(options);
    return backend;
}

void SdlBackend::Begin(const SdlBackendOptions& options)
{
    m_options = options;
    // The pointer is the mouse or one finger, never both: SDL must not
    // invent mouse events from touches or touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The Android back button arrives as SDLK_AC_BACK instead of closing.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    // The screen saver stays allowed until the game asks the device to
    // keep the screen on.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");

    m_composeNamed = NameNoComposeTable();
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Log::Error(std::string("Sprites: PNG support missing: ") + IMG_GetError());

    // On X11 SDL reaches OpenGL through EGL rather than GLX: on Mesa the
    // context is ready and each frame presented sooner, with the same
    // picture. SDL_VIDEO_X11_FORCE_EGL=0 in the environment goes back to GLX.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // SDL's OpenGL renderer otherwise compiles its fourteen shader programs
    // as it starts (eleven of them for video formats the game never draws),
    // a sixth of the way to the first frame. Every picture the game draws is
    // a texture times a colour, which OpenGL's fixed pipeline draws the
    // same, pixel for pixel, and as fast. SDL_RENDER_OPENGL_SHADERS=1 in
    // the environment brings them back. (OpenGL ES compiles its own as
    // they are first used.)
    SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");

    // SDL's D-Bus connection starts here; without a session bus libdbus
    // forks to run its launcher (see Prepare).
    m_eventsStarted = SDL_Init(SDL_INIT_EVENTS) == 0;
    if (!m_eventsStarted)
        m_eventsError = SDL_GetError();
}

void SdlBackend::StartWorkers()
{
    if (!m_eventsStarted)
        return;
    if (!m_options.firstPictures.empty() && !m_prefetch)
        m_prefetch = std::make_unique<SdlPicturePrefetch>(m_options.firstPictures);
    // The driver loads while the display and the window open. Started
    // last: while a library loads, creating a thread waits for it.
    if (m_options.warmUpGraphics && !m_graphicsWarmUp)
        m_graphicsWarmUp = std::make_unique<SdlGraphicsWarmUp>();
}

bool SdlBackend::DecodeFirstPicture() { return m_prefetch && m_prefetch->DecodeNext(); }

bool SdlBackend::OpenWindow(std::string& error)
{
    if (m_window)
        return true;
    const SdlBackendOptions& options = m_options;
    std::string reason = m_eventsError;
    const bool videoStarted = m_eventsStarted && StartVideo(reason);
    TakeBackComposeTable(m_composeNamed);
    m_composeNamed = false;
    if (!videoStarted) {
        error = "cannot open a display: " + (reason.empty() ? std::string(SDL_GetError()) : reason) + NoDisplayHint();
        m_graphicsWarmUp.reset();
        m_prefetch.reset();
        IMG_Quit();
        SDL_Quit();
        m_eventsStarted = false;
        return false;
    }
    m_sdlStarted = true;
    m_keepFrame = options.keepFrame;

    int width = options.width, height = options.height;
    SDL_Rect usable;
    if (options.fitToDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h * 9 / 10) {
        height = usable.h * 9 / 10;
        width = height * options.width / std::max(options.height, 1);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#if defined(__EMSCRIPTEN__)
    // The page's renderer is always WebGL: made for it at once, the canvas
    // is not made again when the renderer comes.
    flags |= SDL_WINDOW_OPENGL;
#endif
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!m_window) {
        error = std::string("cannot open a window: ") + SDL_GetError() + NoDisplayHint();
        return false;
    }
    SDL_SetWindowMinimumSize(m_window, 180, 320);
    return true;
}

bool SdlBackend::Open(std::string& error)
{
    if (!OpenWindow(error))
        return false;
    const SdlBackendOptions& options = m_options;
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!m_renderer && SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)
        && std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
        Log::Info(std::string("Renderer: none through EGL (") + SDL_GetError() + "); trying GLX");
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
        SDL_GL_UnloadLibrary();
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | vsync);
    }
    if (!m_renderer) {
        Log::Info(std::string("Renderer: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | vsync);
    }
    if (!m_renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    if (m_graphicsWarmUp)
        m_graphicsWarmUp->Release();
    SDL_RendererInfo info;
    SDL_GetRendererInfo(m_renderer, &info);
    m_rendererName = info.name ? info.name : "unknown";
    m_accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Which GL implementation sits under an "accelerated" renderer tells a
    // real GPU from a software rasteriser (under Xvfb it is the latter).
    if (m_rendererName.rfind("opengl", 0) == 0) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* name = get(kGlRenderer))
                m_gpuName = reinterpret_cast<const char*>(name);
    }
    const bool x11 = std::string_view(SDL_GetCurrentVideoDriver()) == "x11";
    const bool egl = SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE);
    Log::Info("Renderer: " + m_rendererName + (m_gpuName.empty() ? "" : " on " + m_gpuName)
        + (x11 && m_rendererName.rfind("opengl", 0) == 0 ? (egl ? " through EGL" : " through GLX") : "")
        + (m_accelerated ? " (accelerated" : " (software") + (m_vsync ? ", vsync)" : ", no vsync)") + ", video driver "
        + SDL_GetCurrentVideoDriver());

    m_fonts = std::make_unique<SdlFonts>();
    m_fonts->Load();
    m_sprites = std::make_unique<SdlSpriteTextures>(m_renderer, std::move(m_prefetch));
    m_texts = std::make_unique<SdlTextRenderer>(m_renderer, *m_fonts);
    m_painter = std::make_unique<SdlPainter>(m_renderer, *m_sprites, *m_texts);
    m_audio = std::make_unique<SdlAudio>();
    UpdateOutputSize();

    SDL_AddEventWatch(&SdlBackend::EventWatch, this);
    m_watching = true;
    return true;
}

SdlBackend::~SdlBackend()
{
    if (m_watching)
        SDL_DelEventWatch(&SdlBackend::EventWatch, this);
    m_graphicsWarmUp.reset();
    m_audio.reset();
    if (m_frameTexture)
        SDL_DestroyTexture(m_frameTexture);
    m_painter.reset();
    m_texts.reset();
    m_sprites.reset();
    m_fonts.reset();
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_window)
        SDL_DestroyWindow(m_window);
    m_prefetch.reset();
    if (m_sdlStarted || m_eventsStarted) {
        IMG_Quit();
        SDL_Quit();
    }
    TakeBackComposeTable(m_composeNamed); // prepared, never opened
}

int SdlBackend::RefreshRate() const
{
    SDL_DisplayMode mode;
    const int display = m_window ? SDL_GetWindowDisplayIndex(m_window) : 0;
    if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

int SdlBackend::EventWatch(void*, SDL_Event* event)
{
    // SDL calls its watchers on the thread that adds the event: window and
    // application events on the main thread while it gathers events (on
    // Android the background events come from the Java thread, while the
    // main loop is held inside SDL and the game is not running), but also
    // the sound worker's "device added" while it opens the device. So the
    // event is told apart first, and only the ones the game answers reach
    // the engine; the others never touch it from a worker.
    const char* why = nullptr;
    switch (event->type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        why = "going to the background";
        break;
    case SDL_APP_TERMINATING:
        break;
    case SDL_WINDOWEVENT:
        if (event->window.event == SDL_WINDOWEVENT_MINIMIZED)
            why = "window minimised";
        else if (event->window.event == SDL_WINDOWEVENT_HIDDEN)
            why = "window hidden";
        else if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            why = "focus lost";
        break;
    default:
        break;
    }
    if (!why && event->type != SDL_APP_TERMINATING)
        return 0;
    Engine* engine = Engine::Current();
    if (!engine)
        return 0;
    if (event->type == SDL_APP_TERMINATING) {
        Log::Info("Window: the system is ending the game");
        engine->ApplicationQuit();
        return 0;
    }
    if (!engine->IsPaused()) {
        Log::Info(std::string("Window: ") + why + "; pausing");
        engine->ApplicationPause(true);
    }
    return 0;
}

void SdlBackend::UpdateOutputSize()
{
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(m_renderer, &pw, &ph);
    SDL_GetWindowSize(m_window, &ww, &wh);
    m_camera.SetOutputSize(pw, ph);
    m_pixelsPerPointX = ww > 0 && pw > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    m_pixelsPerPointY = wh > 0 && ph > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
    SetSafeArea(m_safeArea[0], m_safeArea[1], m_safeArea[2], m_safeArea[3]);
}

ScreenShape SdlBackend::Screen() const
{
    ScreenShape shape = m_camera.Shape();
    // 44 points (CSS pixels on the page) in design units.
    constexpr float kFingerPoints = 44.0f;
    shape.touchArea = std::max(shape.touchArea, kFingerPoints * m_pixelsPerPointY / m_camera.Scale());
    return shape;
}

void SdlBackend::SetSafeArea(float top, float bottom, float left, float right)
{
    m_safeArea = { top, bottom, left, right };
    m_camera.SetSafeArea(top * m_pixelsPerPointY, bottom * m_pixelsPerPointY, left * m_pixelsPerPointX, right * m_pixelsPerPointX);
}

Vector2 SdlBackend::WindowToPixels(float x, float y) const { return { x * m_pixelsPerPointX, y * m_pixelsPerPointY }; }

void SdlBackend::Pointer(InputEvent::Type type, Vector2 pixels, std::vector<InputEvent>& out) const
{
    InputEvent e;
    e.type = type;
    e.screen = pixels;
    e.world = m_camera.ScreenToWorld(pixels);
    out.push_back(e);
}

void SdlBackend::PollEvents(std::vector<InputEvent>& events)
{
    m_audio->StartFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Translate(e, events);
}

void SdlBackend::Translate(const SDL_Event& e, std::vector<InputEvent>& out)
{
    switch (e.type) {
    case SDL_QUIT: {
        InputEvent q;
        q.type = InputEvent::Type::Quit;
        out.push_back(q);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_fingerDown || m_mouseDown)
            break;
        m_mouseDown = true;
        Pointer(InputEvent::Type::PointerDown, WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), out);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || m_fingerDown)
            break;
        Pointer(InputEvent::Type::PointerMove, WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), out);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouseDown)
            break;
        m_mouseDown = false;
        Pointer(InputEvent::Type::PointerUp, WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), out);
        break;
    case SDL_FINGERDOWN:
        // Only one finger is tracked; the others are ignored until it lifts.
        if (m_fingerDown || m_mouseDown)
            break;
        m_fingerDown = true;
        m_finger = e.tfinger.fingerId;
        Pointer(InputEvent::Type::PointerDown, { e.tfinger.x * static_cast<float>(m_camera.OutputWidth()), e.tfinger.y * static_cast<float>(m_camera.OutputHeight()) }, out);
        break;
    case SDL_FINGERMOTION:
        if (!m_fingerDown || e.tfinger.fingerId != m_finger)
            break;
        Pointer(InputEvent::Type::PointerMove, { e.tfinger.x * static_cast<float>(m_camera.OutputWidth()), e.tfinger.y * static_cast<float>(m_camera.OutputHeight()) }, out);
        break;
    case SDL_FINGERUP:
        if (!m_fingerDown || e.tfinger.fingerId != m_finger)
            break;
        m_fingerDown = false;
        Pointer(InputEvent::Type::PointerUp, { e.tfinger.x * static_cast<float>(m_camera.OutputWidth()), e.tfinger.y * static_cast<float>(m_camera.OutputHeight()) }, out);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const KeyCode key = KeyOf(e.key.keysym.sym);
        if (key == KeyCode::None || (e.type == SDL_KEYDOWN && e.key.repeat))
            break;
        InputEvent k;
        k.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        k.key = key;
        out.push_back(k);
        break;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            UpdateOutputSize();
            m_redrawWanted = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            m_redrawWanted = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
            m_redrawWanted = true;
            InputEvent r;
            r.type = InputEvent::Type::Resume;
            out.push_back(r);
            break;
        }
        default:
            break;
        }
        break;
    case SDL_APP_DIDENTERFOREGROUND: {
        InputEvent r;
        r.type = InputEvent::Type::Resume;
        out.push_back(r);
        break;
    }
    case SDL_RENDER_DEVICE_RESET:
        // Every texture is gone with the device; they reload as drawn.
        m_sprites->DropAll();
        m_texts->DropAll();
        if (m_frameTexture)
            SDL_DestroyTexture(m_frameTexture);
        m_frameTexture = nullptr;
        m_redrawWanted = true;
        break;
    case SDL_RENDER_TARGETS_RESET:
        m_redrawWanted = true;
        break;
    default:
        break;
    }
}

Vector2 SdlBackend::MeasureText(std::string_view text, float fontSize, float wrapWidth)
{
    return m_texts->Measure(text, fontSize, wrapWidth);
}

AudioOutput& SdlBackend::Audio() { return *m_audio; }

void SdlBackend::Render(const DrawList& list)
{
    const SdlCamera::Viewport v = m_camera.CanvasViewport();
    const SDL_Rect canvas { static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
        static_cast<int>(std::lround(v.width)), static_cast<int>(std::lround(v.height)) };
    const SDL_Rect output { 0, 0, m_camera.OutputWidth(), m_camera.OutputHeight() };
    // The bars beside or above the canvas carry on the scene's backdrop:
    // when the first thing drawn is a picture over the whole canvas, it is
    // drawn once more underneath, enlarged about the centre to cover the
    // window, rather than leaving plain bars.
    m_backdrop.items.clear();
    if (!list.items.empty() && v.width > 0.0f && v.height > 0.0f) {
        const DrawItem& first = list.items.front();
        const bool coversCanvas = first.image && first.image->sprite && first.rect.size.x >= SdlCamera::kDesignWidth - 1.0f
            && first.rect.size.y >= SdlCamera::kDesignHeight - 1.0f;
        if (coversCanvas && (canvas.w < output.w || canvas.h < output.h)) {
            const float cover = std::max(static_cast<float>(output.w) / v.width, static_cast<float>(output.h) / v.height);
            DrawItem backdrop = first;
            backdrop.rect.size = first.rect.size * cover;
            m_backdrop.items.push_back(backdrop);
        }
    }

    // Where the picture must be drawn again: everywhere, or, over the
    // picture kept from the last frame, where the changed items were and
    // now are.
    m_bounds.resize(list.items.size());
    for (std::size_t i = 0; i < list.items.size(); ++i)
        m_bounds[i] = m_painter->Bounds(list.items[i], m_camera);
    const bool mostChanged = !list.sameCountAsLast || m_lastBounds.size() != list.items.size()
        || (!m_backdrop.items.empty() && list.items.front().changed) || !FindDamage(list, canvas);
    // While most of the picture changes frame after frame, it goes
    // straight to the screen: through the kept texture each frame would
    // cost one more full-screen copy for nothing. The kept picture is then
    // out of date, and the first calmer frame draws it whole again before
    // the pieces can follow. A single such frame (a new scene, the first
    // frame) still goes through the texture, so that the calm frames after
    // it draw only their pieces.
    const bool direct = mostChanged && m_lastFrameMostChanged;
    m_lastFrameMostChanged = mostChanged;
    if (direct && m_frameTexture) {
        SDL_SetRenderTarget(m_renderer, nullptr);
        m_frameTextureDrawn = false;
    }
    const bool kept = !direct && UseFrameTexture();
    const bool whole = mostChanged || m_redrawWanted || !kept || !m_frameTextureDrawn;
    if (whole)
        m_damage.assign(1, output);

    for (const SDL_Rect& region : m_damage) {
        // Each region is drawn as the whole frame would be, clipped to it.
        SDL_RenderSetClipRect(m_renderer, &region);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, kLetterbox.r, kLetterbox.g, kLetterbox.b, kLetterbox.a);
        SDL_RenderFillRect(m_renderer, &region);
        SDL_SetRenderDrawColor(m_renderer, kCanvas.r, kCanvas.g, kCanvas.b, kCanvas.a);
        SDL_RenderFillRect(m_renderer, &canvas);
        if (!m_backdrop.items.empty())
            m_painter->Paint(m_backdrop, m_camera);
        // Whatever lies outside the design canvas stays under the bars.
        SDL_Rect inside;
        if (!SDL_IntersectRect(&region, &canvas, &inside))
            continue;
        SDL_RenderSetClipRect(m_renderer, &inside);
        if (whole)
            m_painter->Paint(list, m_camera);
        else
            m_painter->PaintRegion(list, m_camera, m_bounds, inside);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_lastBounds.swap(m_bounds);
    m_lastFrameWhole = whole;
    m_lastFrameDirect = !kept;

    if (kept) {
        // The kept picture goes to the screen whole.
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_SetTextureBlendMode(m_frameTexture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(m_renderer, m_frameTexture, nullptr, nullptr);
        m_frameTextureDrawn = true;
    }
    if (!m_screenshotPath.empty())
        SaveScreenshot();
    SDL_RenderPresent(m_renderer);
    m_audio->EndFrame();
    ++m_framesShown;
    m_redrawWanted = false;
    m_texts->EndFrame();
    m_sprites->EndFrame();
}

bool SdlBackend::UseFrameTexture()
{
    if (!m_keepFrame || !SDL_RenderTargetSupported(m_renderer))
        return false;
    const int w = m_camera.OutputWidth(), h = m_camera.OutputHeight();
    if (m_frameTexture && (m_frameTextureWidth != w || m_frameTextureHeight != h)) {
        SDL_DestroyTexture(m_frameTexture);
        m_frameTexture = nullptr;
    }
    if (!m_frameTexture) {
        m_frameTexture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        m_frameTextureDrawn = false;
        m_frameTextureWidth = w;
        m_frameTextureHeight = h;
        if (!m_frameTexture) {
            // Drawing straight to the screen still works, only dearer.
            Log::Error(std::string("Renderer: no texture to keep the frame in (") + SDL_GetError() + "); every frame is drawn whole");
            m_keepFrame = false;
            return false;
        }
    }
    if (SDL_SetRenderTarget(m_renderer, m_frameTexture) != 0) {
        Log::Error(std::string("Renderer: cannot draw into the kept frame (") + SDL_GetError() + "); every frame is drawn whole");
        SDL_DestroyTexture(m_frameTexture);
        m_frameTexture = nullptr;
        m_keepFrame = false;
        return false;
    }
    return true;
}

bool SdlBackend::FindDamage(const DrawList& list, const SDL_Rect& canvas)
{
    m_damage.clear();
    long long area = 0;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (!list.items[i].changed)
            continue;
        SDL_Rect r;
        const SDL_Rect& was = m_lastBounds[i];
        const SDL_Rect& now = m_bounds[i];
        if (SDL_RectEmpty(&was))
            r = now;
        else if (SDL_RectEmpty(&now))
            r = was;
        else
            SDL_UnionRect(&was, &now, &r);
        SDL_Rect inside;
        if (SDL_RectEmpty(&r) || !SDL_IntersectRect(&r, &canvas, &inside))
            continue;
        // Regions become one where the rect around both is no larger than
        // the two: regions that still overlap are each drawn whole, the
        // later over the earlier with the same pixels.
        for (std::size_t j = 0; j < m_damage.size();) {
            SDL_Rect both;
            SDL_UnionRect(&m_damage[j], &inside, &both);
            if (Area(both) <= Area(m_damage[j]) + Area(inside)) {
                inside = both;
                m_damage[j] = m_damage.back();
                m_damage.pop_back();
                j = 0;
            } else {
                ++j;
            }
        }
        m_damage.push_back(inside);
        if (m_damage.size() > kMostRegions)
            return false;
    }
    for (const SDL_Rect& r : m_damage)
        area += Area(r);
    // Past most of the canvas one whole pass is cheaper than the pieces.
    return area * 10 < Area(canvas) * 7;
}

bool SdlBackend::KeepsLastFrame() const { return !m_redrawWanted && m_screenshotPath.empty(); }

bool SdlBackend::ReadyToDraw(const DrawList& list, double frameStartedAt)
{
    if (m_options.frameBudget <= 0.0)
        return true;
    const double until = frameStartedAt + m_options.frameBudget;
    bool readiedOne = false;
    for (const DrawItem& item : list.items) {
        if (m_painter->Ready(item, m_camera))
            continue;
        // One item at least, so that a frame whose own work used up the
        // budget still moves on.
        if (readiedOne && Time::SecondsSinceLaunch() >= until)
            return false;
        m_painter->Bounds(item, m_camera);
        readiedOne = true;
    }
    return true;
}

void SdlBackend::WarmPicture(const Sprite& sprite) { m_sprites->Get(sprite); }

void SdlBackend::WaitForEvents(double seconds)
{
    const int ms = static_cast<int>(std::lround(std::clamp(seconds, 0.0, 10.0) * 1000.0));
    if (ms > 0)
        SDL_WaitEventTimeout(nullptr, ms);
}

void SdlBackend::SaveScreenshot()
{
    const std::string path = std::exchange(m_screenshotPath, std::string());
    m_lastScreenshotWritten = false;
    const int w = m_camera.OutputWidth(), h = m_camera.OutputHeight();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        Log::Error("Screenshot: " + path + ": " + SDL_GetError());
        return;
    }
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
        Log::Error("Screenshot: cannot read the picture back: " + std::string(SDL_GetError()));
    } else if (IMG_SavePNG(shot, path.c_str()) != 0) {
        Log::Error("Screenshot: cannot write " + path + ": " + IMG_GetError());
    } else {
        m_lastScreenshotWritten = true;
        Log::Info("Screenshot: " + path);
    }
    SDL_FreeSurface(shot);
}

void SdlBackend::RequestScreenshot(std::string path) { m_screenshotPath = std::move(path); }

void SdlBackend::InjectPointer(InputEvent::Type type, Vector2 world)
{
    const Vector2 pixels = m_camera.WorldToScreen(world);
    const Vector2 point { pixels.x / m_pixelsPerPointX, pixels.y / m_pixelsPerPointY };
    SDL_Event e {};
    const Uint32 windowId = SDL_GetWindowID(m_window);
    const Sint32 x = static_cast<Sint32>(std::lround(point.x));
    const Sint32 y = static_cast<Sint32>(std::lround(point.y));
    switch (type) {
    case InputEvent::Type::PointerDown:
    case InputEvent::Type::PointerUp:
        e.type = type == InputEvent::Type::PointerDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = windowId;
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == InputEvent::Type::PointerDown ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        break;
    case InputEvent::Type::PointerMove:
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId;
        e.motion.which = 0;
        e.motion.state = m_mouseDown ? SDL_BUTTON_LMASK : 0;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = x - static_cast<Sint32>(std::lround(m_injectedAt.x));
        e.motion.yrel = y - static_cast<Sint32>(std::lround(m_injectedAt.y));
        break;
    default:
        return;
    }
    m_injectedAt = point;
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

void SdlBackend::InjectKey(SDL_Keycode key)
{
    for (Uint32 type : { SDL_KEYDOWN, SDL_KEYUP }) {
        SDL_Event e {};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(m_window);
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
}

void SdlBackend::InjectQuit()
{
    SDL_Event e {};
    e.type = SDL_QUIT;
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}
