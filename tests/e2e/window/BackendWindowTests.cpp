#include "platform/base/AudioClip.h"
#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/base/Prefs.h"
#include "platform/base/Resources.h"
#include "platform/base/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlMixer.h"
#include "platform/sdl/SdlPicturePrefetch.h"
#include "platform/sdl/SdlSpriteTextures.h"
#include "platform/storage/SqlitePrefs.h"

#include "Picture.h"
#include "XWindows.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The mixer the sound output plays through, to look into it.
const SdlMixer& Mixer()
{
    // Get hands out a pointer and puts the reason in error when there is none. Ask for the mixer
    // after the sound output has settled, so that it is there to look into.
    std::string error;
    const SdlMixer* mixer = SdlMixer::Get(error);
    EXPECT_NE(mixer, nullptr) << error;
    return *mixer;
}

// Keeps the order of the pause calls, true for a pause and false for a resume. A list shows a
// doubled or missing call where a single flag would hide it: one pause and one resume give { true,
// false }.
class PauseProbe : public Component {
public:
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

std::string TempFolder()
{
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string
    // of our own. If the folder can't be made, the result is an empty string.
    std::string pattern = (fs::temp_directory_path() / "bp-backend-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// A fresh context whose resources are the build's assets, so that text is
// drawn with the faces the game ships (the build makes them).
void ResetContext()
{
    Context::Reset();
    Resources::SetRoots({ BP_BUILD_ASSETS_DIR });
}

// A mono 16-bit WAV of a quiet tone.
std::string WriteWav(const std::string& folder, const char* name, double seconds)
{
    const std::uint32_t rate = 22050;
    // A sample takes two bytes, so half a second gives 11025 samples and 22050 bytes of data.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::string path = (fs::path(folder) / name).string();
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out the first eight bytes of the file: 36 bytes of header remain, plus
    // the data. For 11025 samples that is 22086 in a file of 22094 bytes. The numbers go out in
    // the machine's own byte order, which has to be little-endian, as WAV is.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    // The first 1 is the format tag for PCM, the second the number of channels.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // A peak of 800 out of 32767 keeps the tone quiet, and 0.05 radians a sample comes to about
    // 175 Hz. The value goes through a signed type first, because casting a negative double
    // straight to an unsigned one is undefined.
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(800.0 * std::sin(i * 0.05))));
    return path;
}

// An Engine made in a test body is a local, so it is gone before TearDown destroys the backend it
// was given.
class BackendWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ResetContext();
        Log::ClearLines();
        folder = TempFolder();
        // SDL reads the driver name when it starts audio, so it has to be set before the backend
        // is made. The dummy driver needs no sound hardware.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        backend = SdlBackend::Create(SdlBackendOptions {}, error);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the
        // backend without checking it again.
        ASSERT_TRUE(backend) << error;
    }
    void TearDown() override
    {
        // The backend is destroyed while the context still exists.
        backend.reset();
        Context::Reset();
        // With an error code, a folder that can't be removed does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Tests also call this at their start to empty the queue of what opening the window left
    // there, so that later counts cover their own events.
    std::vector<InputEvent> Poll()
    {
        std::vector<InputEvent> events;
        backend->PollEvents(events);
        // Window bookkeeping (focus, exposure) is not what these tests ask about.
        std::erase_if(events, [](const InputEvent& e) { return e.type == InputEvent::Type::Resume; });
        return events;
    }

    // SDL_PushEvent runs the event watches on the calling thread before it returns, so a test can
    // check their effect right after Push. The event is taken by value, which lets a test change
    // its copy and push it again.
    static void Push(SDL_Event e)
    {
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }

    std::string folder;
    std::unique_ptr<SdlBackend> backend;
};

// The pause and the commit have to happen inside the event watch, because a system that sends an
// app to the background may not let it run another frame. That is why both are checked between
// Push and the next Frame.
TEST_F(BackendWindow, GoingToTheBackgroundPausesAndSavesAtOnceBeforeTheNextFrame)
{
    const std::string db = (fs::path(folder) / "prefs.sqlite").string();
    Context::Current().SetPrefs(std::make_unique<SqlitePrefs>(db));
    Engine engine(*backend);
    PauseProbe* probe = Node::Create("Probe", engine.SceneRoot())->AddComponent<PauseProbe>();
    engine.Frame(1.0 / 60.0);
    ASSERT_FALSE(engine.IsPaused());

    Prefs::Store().SetInt("KEY_GOLD", 777); // would be committed at the end of the frame
    SDL_Event e {};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    Push(e);
    // No frame has run: the event watch paused the game when SDL heard of it.
    EXPECT_EQ(probe->pauses, std::vector<bool> { true });
    {
        // A second SqlitePrefs opens the same file, so 777 is found there only if it was written
        // out and not just held in memory by the first one.
        SqlitePrefs reader(db);
        EXPECT_EQ(reader.GetInt("KEY_GOLD"), 777);
    }

    e.type = SDL_APP_DIDENTERFOREGROUND;
    Push(e);
    engine.Frame(1.0 / 60.0);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(probe->pauses, (std::vector<bool> { true, false }));
    EXPECT_FALSE(engine.IsPaused());
}

// Both ways of losing the window go through the same steps. The pause has to show straight after
// Push, while the resume is looked for after a frame has run. The probe serves both rounds, so its
// list is cleared at the start of each.
TEST_F(BackendWindow, MinimisingOrLosingFocusPausesAndRestoringResumes)
{
    Engine engine(*backend);
    PauseProbe* probe = Node::Create("Probe", engine.SceneRoot())->AddComponent<PauseProbe>();
    engine.Frame(1.0 / 60.0);
    for (Uint8 lost : { SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST }) {
        probe->pauses.clear();
        SDL_Event e {};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(backend->Window());
        e.window.event = lost;
        Push(e);
        // Printed as an int, since a Uint8 would come out as a character.
        EXPECT_EQ(probe->pauses, std::vector<bool> { true }) << int(lost);
        e.window.event = lost == SDL_WINDOWEVENT_MINIMIZED ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_FOCUS_GAINED;
        Push(e);
        engine.Frame(1.0 / 60.0);
        EXPECT_EQ(probe->pauses, (std::vector<bool> { true, false })) << int(lost);
    }
}

TEST_F(BackendWindow, TheMouseBecomesThePointerInPixelsAndWorldUnits)
{
    Poll();
    // The backend turns the world position into a window position and the events turn it back, so
    // this checks the way there and the way back together.
    backend->InjectPointer(InputEvent::Type::PointerDown, { 100.0f, 200.0f });
    backend->InjectPointer(InputEvent::Type::PointerMove, { -150.0f, -300.0f });
    backend->InjectPointer(InputEvent::Type::PointerUp, { -150.0f, -300.0f });
    const auto events = Poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(events[1].type, InputEvent::Type::PointerMove);
    EXPECT_EQ(events[2].type, InputEvent::Type::PointerUp);
    // Window positions are whole points: within one point of the aim.
    const float point = 1.0f / backend->Camera().Scale();
    EXPECT_NEAR(events[0].world.x, 100.0f, point);
    EXPECT_NEAR(events[0].world.y, 200.0f, point);
    EXPECT_NEAR(events[2].world.x, -150.0f, point);
    EXPECT_NEAR(events[2].world.y, -300.0f, point);
    // The two positions of one event have to name the same spot: projecting its world position
    // must land on its screen position. The limit is tighter than for the aim above, because the
    // rounding to whole points has already happened to both.
    const Vector2 screen = backend->Camera().WorldToScreen(events[0].world);
    EXPECT_NEAR(events[0].screen.x, screen.x, 0.01f);
    EXPECT_NEAR(events[0].screen.y, screen.y, 0.01f);
}

TEST_F(BackendWindow, OneFingerIsThePointerAndMouseEventsMadeFromTouchesAreIgnored)
{
    Poll();
    // SDL gives finger positions as shares of the window from 0 to 1, so 0.5, 0.5 is its centre
    // and the world's 0, 0.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e {};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    // Seven events go in and three come out. Finger 7 came first and stays the pointer until it
    // lifts. The moves and the lift of finger 8 fall in between, so they would show up as extra
    // events or end the press too early if they were not left out.
    Push(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    Push(finger(SDL_FINGERDOWN, 8, 0.2f, 0.2f));   // a second finger: ignored
    SDL_Event fake {};
    fake.type = SDL_MOUSEBUTTONDOWN;                // what SDL makes of a touch
    fake.button.which = SDL_TOUCH_MOUSEID;
    fake.button.button = SDL_BUTTON_LEFT;
    Push(fake);
    Push(finger(SDL_FINGERMOTION, 8, 0.3f, 0.3f));
    Push(finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f));
    Push(finger(SDL_FINGERUP, 8, 0.3f, 0.3f));
    Push(finger(SDL_FINGERUP, 7, 0.75f, 0.5f));
    const auto events = Poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
    EXPECT_NEAR(events[0].world.x, 0.0f, 0.01f);
    EXPECT_NEAR(events[0].world.y, 0.0f, 0.01f);
    EXPECT_EQ(events[1].type, InputEvent::Type::PointerMove);
    // The world's zero is in the middle, so this is (0.75 - 0.5) * 720 = 180.
    EXPECT_NEAR(events[1].world.x, 180.0f, 0.01f); // three quarters across the 720-unit canvas
    EXPECT_EQ(events[2].type, InputEvent::Type::PointerUp);
}

TEST_F(BackendWindow, EscapeAndTheAndroidBackKeyAreTheBackKeyAndClosingIsQuit)
{
    Poll();
    // An injected key gives a press and a release. The two back keys make four events, the letter
    // makes none and closing makes one, hence five, with the presses at the even places.
    backend->InjectKey(SDLK_ESCAPE);
    backend->InjectKey(SDLK_AC_BACK);
    backend->InjectKey(SDLK_a);
    backend->InjectQuit();
    const auto events = Poll();
    ASSERT_EQ(events.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(events[i].type, i % 2 == 0 ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp);
        EXPECT_EQ(events[i].key, KeyCode::Escape);
    }
    EXPECT_EQ(events[4].type, InputEvent::Type::Quit);
}

// Keys from the X server itself, not SDL's queue: the game names an empty
// compose table for X's input method, and keys must still arrive.
TEST_F(BackendWindow, KeysFromTheXServerArrive)
{
    Poll();
    ASSERT_TRUE(PressKeyInWindow(backend->Window(), "Escape"));
    ASSERT_TRUE(PressKeyInWindow(backend->Window(), "space"));
    std::vector<InputEvent> events;
    // What the X server sends may come in over several polls, so key events are gathered until
    // four are there. After 200 rounds of 5 ms, about a second, the loop gives up and the count
    // below fails instead of the test hanging.
    for (int i = 0; i < 200 && events.size() < 4; ++i) {
        for (const InputEvent& e : Poll())
            if (e.type == InputEvent::Type::KeyDown || e.type == InputEvent::Type::KeyUp)
                events.push_back(e);
        SDL_Delay(5);
    }
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, InputEvent::Type::KeyDown);
    EXPECT_EQ(events[0].key, KeyCode::Escape);
    EXPECT_EQ(events[1].type, InputEvent::Type::KeyUp);
    EXPECT_EQ(events[2].key, KeyCode::Space);
    EXPECT_EQ(events[3].key, KeyCode::Space);
    // The empty table was named only while the display opened: programs
    // the game starts (a browser for a link) keep the player's own.
    EXPECT_EQ(std::getenv("XCOMPOSEFILE"), nullptr);
}

// The measure and the drawing must break lines at the same places, or a paragraph would be cut off
// or leave a gap. The text mixes Latin and Korean, so both scripts take part in the wrapping.
TEST_F(BackendWindow, AWrappedTextFillsExactlyTheHeightItsMeasureGives)
{
    Engine engine(*backend);
    Node* node = Node::Create("Paragraph", engine.SceneRoot());
    Text* text = node->AddComponent<Text>();
    text->text = "Place the blocks on the board and clear full rows and columns. 블록을 놓아 가득 찬 줄을 지워 보세요. "
                 "Every line removed at once scores more, and a running combo multiplies it.";
    text->fontSize = 24.0f;
    text->wrap = true;
    text->alignment = Text::Align::Left;
    text->verticalAlignment = Text::VAlign::Top;
    // The width has to be there before the measure, since the line breaks depend on it. The height
    // of 0 is replaced by the measured one.
    node->size = { 400.0f, 0.0f };
    const float height = text->PreferredHeight();
    // A line takes 1.25 times the font size, here 30 units, so the text has to measure at least
    // 120.
    const float line = 24.0f * 1.25f;
    ASSERT_GE(height, 4 * line); // long enough to wrap several times
    node->size.y = height;
    node->localPosition = { 0.0f, 100.0f };

    const std::string shot = (fs::path(folder) / "paragraph.png").string();
    // This frame draws the text. The screenshot is asked for after it and written by the next one.
    engine.Frame(1.0 / 60.0);
    backend->RequestScreenshot(shot);
    engine.Frame(1.0 / 60.0);
    const auto picture = Picture::Load(shot);
    ASSERT_TRUE(picture);
    // The node is centred on its position and y grows upwards. With a height of 150 the edges are
    // at 175 and 25, the first and last lines are centred on 160 and 40, and the line that must
    // stay empty on 10.
    const float top = 100.0f + height * 0.5f, bottom = 100.0f - height * 0.5f;
    // The band is 24 of a line's 30 units high, so it stays clear of the lines next to it.
    const Vector2 band { 400.0f, line * 0.8f };
    // Ink on the first and the last line the measure counted, none on the
    // line after: the screen shows as many lines as the measure said.
    EXPECT_GT(InkShare(picture->InkMask({ 0.0f, top - line * 0.5f }, band)), 0.02f);
    EXPECT_GT(InkShare(picture->InkMask({ 0.0f, bottom + line * 0.5f }, band)), 0.02f);
    EXPECT_EQ(InkShare(picture->InkMask({ 0.0f, bottom - line * 0.5f }, band)), 0.0f);
}

// A PNG of one colour.
std::string WritePng(const std::string& folder, const char* name, int width, int height)
{
    // With RGBA32 the bytes lie in memory as red, green, blue and alpha, whatever the machine's
    // byte order.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 90, 255));
    const std::string path = (fs::path(folder) / name).string();
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}

// Take passes the surface to the caller, who has to free it. A path that was not listed, a file
// that can't be read and a second Take of the same path give null. Taking tall before wide shows
// that the order need not be that of the list.
TEST(PicturePrefetch, HandsEachDecodedPictureOverOnceAndNothingElse)
{
    const std::string folder = TempFolder();
    const std::string wide = WritePng(folder, "wide.png", 40, 10);
    const std::string tall = WritePng(folder, "tall.png", 10, 30);
    const std::string missing = (fs::path(folder) / "missing.png").string();
    SdlPicturePrefetch prefetch({ wide, missing, tall });
    EXPECT_EQ(prefetch.Take((fs::path(folder) / "other.png").string()), nullptr);
    SDL_Surface* second = prefetch.Take(tall); // waits for the worker
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->w, 10);
    EXPECT_EQ(second->h, 30);
    EXPECT_FALSE(prefetch.AllTaken());
    EXPECT_EQ(prefetch.Take(tall), nullptr) << "handed over once";
    EXPECT_EQ(prefetch.Take(missing), nullptr);
    SDL_Surface* first = prefetch.Take(wide);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->w, 40);
    // True although missing.png gave no surface: a listed file that can't be read does not hold
    // this back once it was asked for.
    EXPECT_TRUE(prefetch.AllTaken());
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// Where there is no worker (the page), the caller decodes one picture a
// call, in order, skipping those already handed over; a picture asked for
// before its turn is decoded then.
TEST(PicturePrefetch, DecodingOnTheCallerTakesOnePictureACall)
{
    const std::string folder = TempFolder();
    const std::string wide = WritePng(folder, "wide.png", 40, 10);
    const std::string tall = WritePng(folder, "tall.png", 10, 30);
    const std::string square = WritePng(folder, "square.png", 20, 20);
    const std::string missing = (fs::path(folder) / "missing.png").string();
    SdlPicturePrefetch prefetch({ wide, missing, tall, square }, SdlPicturePrefetch::Decoding::OnCaller);
    SDL_Surface* last = prefetch.Take(square); // before its turn
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->w, 20);
    EXPECT_TRUE(prefetch.DecodeNext()) << "wide decoded; missing and tall are left";
    EXPECT_TRUE(prefetch.DecodeNext()) << "missing tried; tall is left";
    EXPECT_FALSE(prefetch.DecodeNext()) << "tall decoded; square was handed over already";
    EXPECT_FALSE(prefetch.DecodeNext());
    EXPECT_EQ(prefetch.Take(missing), nullptr);
    SDL_Surface* first = prefetch.Take(wide);
    SDL_Surface* second = prefetch.Take(tall);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->h, 30);
    EXPECT_TRUE(prefetch.AllTaken());
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
    SDL_FreeSurface(last);

    SdlPicturePrefetch worker({ wide }, SdlPicturePrefetch::Decoding::OnWorker);
    EXPECT_FALSE(worker.DecodeNext()) << "the worker decodes; the caller has nothing to do";
    std::error_code ec;
    fs::remove_all(folder, ec);
}

TEST_F(BackendWindow, APictureNotDrawnForAWhileGivesItsTextureBackAndLoadsAgainWhenDrawn)
{
    Sprite idle { "Sprites/idle", WritePng(folder, "idle.png", 64, 64), 64, 64 };
    Sprite busy { "Sprites/busy", WritePng(folder, "busy.png", 32, 32), 32, 32 };
    // Get loads a picture that has no texture and counts as a use of it, and EndFrame moves the
    // idle time on. The test plays the frames by hand, without an Engine, so that it decides which
    // sprite is used in which frame.
    SdlSpriteTextures& textures = backend->Sprites();
    ASSERT_NE(textures.Get(idle), nullptr);
    ASSERT_NE(textures.Get(busy), nullptr);
    EXPECT_EQ(textures.LoadedCount(), 2u);
    for (std::uint64_t frame = 0; frame < SdlSpriteTextures::kMaxIdleFrames / 2; ++frame) {
        textures.Get(busy);
        textures.EndFrame();
    }
    EXPECT_NE(idle.backendData, nullptr) << "still within its time";
    // By the end of this loop idle has gone about one and a half times the limit without a Get,
    // while busy was asked for in each frame and so keeps its texture.
    for (std::uint64_t frame = 0; frame < SdlSpriteTextures::kMaxIdleFrames; ++frame) {
        textures.Get(busy);
        textures.EndFrame();
    }
    EXPECT_EQ(idle.backendData, nullptr);
    EXPECT_NE(busy.backendData, nullptr);
    EXPECT_EQ(textures.LoadedCount(), 1u);
    SDL_Texture* again = textures.Get(idle);
    ASSERT_NE(again, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(again, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(textures.LoadedCount(), 2u);
    // The sprites are locals and go before TearDown destroys the backend, so the textures are
    // dropped while both still exist.
    textures.DropAll();
    EXPECT_EQ(idle.backendData, nullptr);
    EXPECT_EQ(busy.backendData, nullptr);
}

// The shipped pictures are squeezed to the smallest colour type that holds
// them: an opaque one has no alpha channel at all. Drawn blended and
// tinted like every picture, its texture must still carry an opaque
// alpha, or the desktop's OpenGL renderer shows it as if transparent.
TEST_F(BackendWindow, APictureWithoutAlphaBecomesATextureWithAnOpaqueAlpha)
{
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(rgb, nullptr);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 30, 60, 120));
    const std::string file = (fs::path(folder) / "opaque.png").string();
    ASSERT_EQ(IMG_SavePNG(rgb, file.c_str()), 0);
    SDL_FreeSurface(rgb);
    Sprite opaque { "Sprites/opaque", file, 16, 16 };
    SDL_Texture* texture = backend->Sprites().Get(opaque);
    ASSERT_NE(texture, nullptr);
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(format)) << SDL_GetPixelFormatName(format);
    backend->Sprites().DropAll();
}

// Holds a plain tone of three seconds, a half-second one for looping and a file that is no sound.
// A test sets SDL_AUDIODRIVER itself before it makes its SdlAudio, since the choice of driver is
// part of what it checks.
class AudioOutputTest : public testing::Test {
protected:
    void SetUp() override
    {
        Log::ClearLines();
        folder = TempFolder();
        clip.path = "Sounds/test";
        clip.file = WriteWav(folder, "tone.wav", 3.0);
        loop.path = "Sounds/loop";
        loop.file = WriteWav(folder, "loop.wav", 0.5);
        broken.path = "Sounds/broken";
        broken.file = (fs::path(folder) / "broken.wav").string();
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before a test opens it.
        std::ofstream(broken.file) << "not a sound";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::string folder;
    AudioClip clip, loop, broken;
};

TEST_F(AudioOutputTest, VoicesPlayMuteAndStopThroughTheMixer)
{
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    // The device opens on a worker and IsSilent is true until it has, so asking without this wait
    // would depend on timing.
    audio.WaitUntilSettled();
    ASSERT_FALSE(audio.IsSilent());
    const int a = audio.Play(&clip, false, 0.5f, false);
    const int b = audio.Play(&loop, true, 1.0f, true);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b)); // muted keeps playing
    audio.SetMuted(b, false);
    EXPECT_TRUE(audio.IsPlaying(b));
    audio.Stop(a);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    // More voices than the mixer starts with: it makes room.
    std::vector<int> many;
    // With the loop still running this makes 41 voices at once. They are checked after the last
    // has started, so a new voice that took the channel of an earlier one would show.
    for (int i = 0; i < 40; ++i)
        many.push_back(audio.Play(&clip, false, 0.1f, false));
    for (int v : many)
        EXPECT_TRUE(audio.IsPlaying(v));
    // Without a sound to play the answer is -1, while the voices above are numbered from 0 up.
    EXPECT_EQ(audio.Play(&broken, false, 1.0f, false), -1);
    EXPECT_EQ(audio.Play(nullptr, false, 1.0f, false), -1);
}

TEST_F(AudioOutputTest, WithoutASoundDeviceItSaysSoOnceAndVoicesStillBehave)
{
    // SDL has no driver of this name, so opening the device fails.
    SDL_setenv("SDL_AUDIODRIVER", "bogus", 1);
    SdlAudio audio;
    audio.WaitUntilSettled();
    EXPECT_TRUE(audio.IsSilent());
    // SetUp cleared the log, so the count starts from nothing. It is asked again at the end to
    // show that playing, pausing and stopping add no second line.
    EXPECT_EQ(Log::Count("runs silently"), 1);
    const int a = audio.Play(&clip, false, 1.0f, false);
    const int b = audio.Play(&loop, true, 1.0f, false);
    const int c = audio.Play(&broken, false, 1.0f, false);
    EXPECT_TRUE(audio.IsPlaying(a)); // for the clip's three seconds
    EXPECT_TRUE(audio.IsPlaying(b)); // until stopped
    EXPECT_FALSE(audio.IsPlaying(c)); // no length to play for
    audio.SetPaused(true);
    EXPECT_TRUE(audio.IsPlaying(a));
    audio.SetPaused(false);
    audio.Stop(a);
    audio.Stop(b);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_FALSE(audio.IsPlaying(b));
    EXPECT_EQ(Log::Count("runs silently"), 1);
}

// The device opens on a worker; the test holds it there until it has asked
// for sounds.
TEST_F(AudioOutputTest, WhileTheDeviceOpensEffectsAreDroppedAndMusicWaitsForIt)
{
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The worker runs the function given to SdlAudio and waits in it until set_value. Without that
    // the device might be open before the Play calls, and the effect would not be dropped. A
    // shared_future can be copied along with the lambda that holds it, which a plain future can't.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    SdlAudio audio([released] { released.wait(); });
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_FALSE(audio.IsSettled());
    const int effect = audio.Play(&clip, false, 1.0f, false);
    const int music = audio.Play(&loop, true, 0.5f, false);
    // A loop stopped during the wait must not start once the device is there. It appears in
    // neither number of the log line checked below, though three sounds were asked for.
    const int stopped = audio.Play(&loop, true, 0.5f, false);
    audio.Stop(stopped);
    audio.SetPaused(true);
    // Meanwhile they behave as without a device.
    EXPECT_TRUE(audio.IsPlaying(effect));
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(stopped));

    release.set_value();
    audio.WaitUntilSettled();
    ASSERT_FALSE(audio.IsSilent());
    // Only the music reached the mixer, paused as the game is.
    EXPECT_EQ(Mixer().Playing(-1), 1);
    EXPECT_EQ(Mixer().Paused(-1), 1);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_TRUE(Log::Contains("before the device opened: 1 looping (started now), 1 effects (dropped)"));
    audio.SetPaused(false);
    EXPECT_EQ(Mixer().Paused(-1), 0);
    audio.Stop(music);
    EXPECT_EQ(Mixer().Playing(-1), 0);
    // The dropped effect still ends on time, and later sounds play.
    EXPECT_TRUE(audio.IsPlaying(effect));
    const int later = audio.Play(&clip, false, 1.0f, false);
    // Two voices say they are playing but the mixer has one, because the dropped effect has no
    // channel there.
    EXPECT_EQ(Mixer().Playing(-1), 1);
    EXPECT_TRUE(audio.IsPlaying(later));
}

// Music: streamed clips on the mixer's one music stream, beside the
// effects' channels.
class MusicOutputTest : public AudioOutputTest {
protected:
    void SetUp() override
    {
        AudioOutputTest::SetUp();
        bgm.path = "Sounds/Music/bgm";
        bgm.file = WriteWav(folder, "bgm.wav", 0.3);
        bgm.streamed = true;
        result.path = "Sounds/Music/result";
        result.file = WriteWav(folder, "result.wav", 0.3);
        result.streamed = true;
        damaged.path = "Sounds/Music/damaged";
        damaged.file = broken.file;
        damaged.streamed = true;
    }
    // Waits, up to a generous limit, for the dummy device to play on.
    static bool Within(int milliseconds, const std::function<bool()>& done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    AudioClip bgm, result, damaged;
};

TEST_F(MusicOutputTest, MusicStreamsLoopsMutesSwitchesAndStops)
{
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    audio.WaitUntilSettled();
    ASSERT_FALSE(audio.IsSilent());
    const int music = audio.Play(&bgm, true, 0.55f, false);
    ASSERT_GE(music, 0);
    // On the stream, not on a channel, at the source's level.
    EXPECT_EQ(Mixer().PlayingMusic(), 1);
    EXPECT_EQ(Mixer().Playing(-1), 0);
    EXPECT_EQ(Mixer().VolumeMusic(-1), 70);
    EXPECT_NE(bgm.backendData, nullptr);
    // An effect beside it takes a channel and leaves the music alone.
    const int effect = audio.Play(&clip, false, 1.0f, false);
    EXPECT_EQ(Mixer().Playing(-1), 1);
    EXPECT_EQ(Mixer().PlayingMusic(), 1);
    audio.Stop(effect);

    // Muted, it plays on silently; the level set meanwhile comes back with
    // the sound.
    audio.SetMuted(music, true);
    EXPECT_EQ(Mixer().VolumeMusic(-1), 0);
    audio.SetVolume(music, 1.0f);
    EXPECT_EQ(Mixer().VolumeMusic(-1), 0);
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.SetMuted(music, false);
    EXPECT_EQ(Mixer().VolumeMusic(-1), MIX_MAX_VOLUME);

    // The loop outlasts its clip several times over.
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    EXPECT_TRUE(audio.IsPlaying(music));

    // The game pauses and resumes the stream with the channels.
    audio.SetPaused(true);
    EXPECT_EQ(Mixer().PausedMusic(), 1);
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.SetPaused(false);
    EXPECT_EQ(Mixer().PausedMusic(), 0);

    // The result tune replaces the music on the stream and plays once.
    const int tune = audio.Play(&result, false, 0.55f, false);
    ASSERT_GE(tune, 0);
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(tune));
    // Stopping the replaced voice leaves the tune playing.
    audio.Stop(music);
    EXPECT_EQ(Mixer().PlayingMusic(), 1);
    EXPECT_TRUE(Within(3000, [&] { return !audio.IsPlaying(tune); })) << "the result tune never ended";
    EXPECT_EQ(Mixer().PlayingMusic(), 0);

    // Back to the music, from its start, then stopped.
    const int again = audio.Play(&bgm, true, 0.55f, true);
    EXPECT_TRUE(audio.IsPlaying(again));
    EXPECT_EQ(Mixer().VolumeMusic(-1), 0);
    audio.Stop(again);
    EXPECT_FALSE(audio.IsPlaying(again));
    EXPECT_EQ(Mixer().PlayingMusic(), 0);

    // A stream that cannot be read is refused once, like a broken effect.
    EXPECT_EQ(audio.Play(&damaged, true, 1.0f, false), -1);
    EXPECT_EQ(audio.Play(&damaged, true, 1.0f, false), -1);
    EXPECT_EQ(Log::Count("cannot decode " + damaged.file), 1);
}

// The shipped music is Ogg Vorbis, which the mixer must stream too.
TEST_F(MusicOutputTest, TheShippedMusicStreams)
{
#if !defined(BP_SHIPPED_ASSETS_DIR)
    GTEST_SKIP() << "this build makes no shipped assets";
#else
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    Context::Reset();
    Resources::SetRoots({ BP_SHIPPED_ASSETS_DIR });
    ASSERT_TRUE(Resources::FindFile("Sounds/Music/bgm", { ".ogg" }).has_value());
    const AudioClip* shipped = Resources::GetAudioClip("Sounds/Music/bgm");
    ASSERT_NE(shipped, nullptr);
    ASSERT_TRUE(shipped->streamed);
    {
        SdlAudio audio;
        audio.WaitUntilSettled();
        ASSERT_FALSE(audio.IsSilent());
        const int music = audio.Play(shipped, true, 1.0f, false);
        ASSERT_GE(music, 0) << "the shipped music does not play";
        EXPECT_EQ(Mixer().PlayingMusic(), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(audio.IsPlaying(music));
    }
    // The output gone, its stream is freed.
    EXPECT_EQ(shipped->backendData, nullptr);
    Context::Reset();
#endif
}

// Asked for before the device opened, the latest music waits and starts
// when it opens, paused and muted as the game asked meanwhile; a tune that
// plays once is dropped like an effect.
TEST_F(MusicOutputTest, MusicAskedForBeforeTheDeviceOpenedStartsWithIt)
{
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    SdlAudio audio([released] { released.wait(); });
    const int replaced = audio.Play(&result, true, 1.0f, false);
    const int music = audio.Play(&bgm, true, 0.5f, false);
    const int once = audio.Play(&result, false, 1.0f, false);
    audio.SetMuted(music, true);
    audio.SetPaused(true);
    EXPECT_TRUE(audio.IsPlaying(music));

    release.set_value();
    audio.WaitUntilSettled();
    ASSERT_FALSE(audio.IsSilent());
    EXPECT_EQ(bgm.backendData != nullptr, true);
    EXPECT_EQ(Mixer().PlayingMusic(), 1);
    EXPECT_EQ(Mixer().PausedMusic(), 1);
    EXPECT_EQ(Mixer().VolumeMusic(-1), 0);
    EXPECT_EQ(Mixer().Playing(-1), 0);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(replaced));
    EXPECT_TRUE(Log::Contains("before the device opened: 2 looping (started now), 1 effects (dropped)"));
    audio.SetMuted(music, false);
    EXPECT_EQ(Mixer().VolumeMusic(-1), 64);
    audio.SetPaused(false);
    EXPECT_EQ(Mixer().PausedMusic(), 0);
    // The dropped tune ends on time, silently, and leaves the stream alone.
    EXPECT_TRUE(Within(3000, [&] { return !audio.IsPlaying(once); }));
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.Stop(music);
    EXPECT_EQ(Mixer().PlayingMusic(), 0);
}

// Without a device music behaves as every sound does there: a loop plays
// until stopped, a clip of unknown length ends at once, and nothing
// reaches a mixer.
TEST_F(MusicOutputTest, WithoutASoundDeviceMusicStillBehaves)
{
    SDL_setenv("SDL_AUDIODRIVER", "bogus", 1);
    SdlAudio audio;
    audio.WaitUntilSettled();
    ASSERT_TRUE(audio.IsSilent());
    const int music = audio.Play(&bgm, true, 0.5f, false);
    ASSERT_GE(music, 0);
    audio.SetMuted(music, true);
    audio.SetVolume(music, 1.0f);
    audio.SetPaused(true);
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.SetPaused(false);
    const int tune = audio.Play(&damaged, false, 1.0f, false);
    EXPECT_GE(tune, 0);
    EXPECT_FALSE(audio.IsPlaying(tune));
    // Two pieces of music side by side, as the sources asked.
    const int second = audio.Play(&result, true, 1.0f, false);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(second));
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(second));
    EXPECT_EQ(bgm.backendData, nullptr);
    EXPECT_EQ(Log::Count("runs silently"), 1);
}

// Once the device is open, the effects the game has asked for are decoded
// one a frame, smallest first, in frames that have time, and not while
// their files are still arriving; music is left to its stream.
TEST_F(AudioOutputTest, EffectsAreDecodedAheadOfTheirFirstPlayOneAFrame)
{
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    Context::Reset();
    const fs::path effects = fs::path(folder) / "Sounds" / "Effects";
    const fs::path music = fs::path(folder) / "Sounds" / "Music";
    fs::create_directories(effects);
    fs::create_directories(music);
    WriteWav(effects.string(), "a.wav", 0.4);
    WriteWav(effects.string(), "b.wav", 0.2);
    WriteWav(music.string(), "bgm.wav", 0.2);
    Resources::SetRoots({ folder });
    bool arriving = true;
    Resources::SetArrivalCheck([&arriving] { return arriving; });
    const AudioClip* a = Resources::GetAudioClip("Sounds/Effects/a");
    const AudioClip* b = Resources::GetAudioClip("Sounds/Effects/b");
    const AudioClip* bgm = Resources::GetAudioClip("Sounds/Music/bgm");
    ASSERT_TRUE(a && b && bgm);
    {
        SdlAudio audio;
        audio.WaitUntilSettled();
        ASSERT_FALSE(audio.IsSilent());
        // Frames back to back: on time.
        auto frames = [&](int count) {
            for (int i = 0; i < count; ++i)
                audio.StartFrame();
        };
        frames(20);
        EXPECT_EQ(b->backendData, nullptr) << "decoded while the files were still arriving";
        arriving = false;
        // Late frames decode nothing.
        for (int i = 0; i < 3; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            audio.StartFrame();
        }
        EXPECT_EQ(b->backendData, nullptr) << "decoded in a late frame";
        // Nor does a frame after one that took most of its time.
        for (int i = 0; i < 3; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            audio.EndFrame();
            audio.StartFrame();
        }
        EXPECT_EQ(b->backendData, nullptr) << "decoded after a busy frame";
        // The smaller first, one a frame; up to many frames, for a machine
        // busy enough to make the odd one late.
        int frame = 0;
        bool smallerAlone = false;
        while (!a->backendData && frame < 200) {
            audio.StartFrame();
            ++frame;
            smallerAlone = smallerAlone || (b->backendData && !a->backendData);
        }
        EXPECT_TRUE(smallerAlone) << "not the smaller one first, one a frame";
        EXPECT_NE(a->backendData, nullptr);
        EXPECT_NE(b->backendData, nullptr);
        frames(5);
        EXPECT_EQ(bgm->backendData, nullptr);
        EXPECT_EQ(Log::Count("2 effects decoded ahead of their first play"), 1);
        // Played, the effect needs no decoding and goes straight out.
        EXPECT_GE(audio.Play(a, false, 1.0f, false), 0);
        EXPECT_EQ(Mixer().Playing(-1), 1);
    }
    // The output gone, so are the samples.
    EXPECT_EQ(a->backendData, nullptr);
    Context::Reset();
}

TEST_F(AudioOutputTest, AnOutputGoneBeforeItsDeviceOpenedClosesItAgain)
{
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        // The sleep holds the worker up, so that the end of this block destroys the output while
        // its device is still to be opened.
        SdlAudio audio([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
        audio.Play(&loop, true, 1.0f, false);
    }
    // Once the destructor has returned, SDL's audio must be shut down again and not be left open
    // by a late worker. The second output then shows that the device can still be opened afresh.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    SdlAudio again;
    again.WaitUntilSettled();
    EXPECT_FALSE(again.IsSilent());
}

} // namespace

// A picture with soft edges and see-through parts: a diagonal colour ramp
// whose alpha falls off towards the corners.
std::string WriteRampPng(const std::string& folder, const char* name, int size)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Rows lie pitch bytes apart, which may be more than the four bytes a pixel add up to.
            std::uint8_t* p = pixels + y * surface->pitch + x * 4;
            const float dx = static_cast<float>(x) / static_cast<float>(size) - 0.5f;
            const float dy = static_cast<float>(y) / static_cast<float>(size) - 0.5f;
            p[0] = static_cast<std::uint8_t>(x * 255 / size);
            p[1] = static_cast<std::uint8_t>(y * 255 / size);
            p[2] = 160;
            // Alpha is 255 in the centre and reaches 0 at half a picture's width from it. In a
            // picture of 96, x = 24 and y = 48 give dx = -0.25 and dy = 0, so 0.5 * 255 is stored
            // as 127. A corner comes to about -0.41, and the clamp has to come before the cast, as
            // a negative float does not fit an unsigned byte.
            p[3] = static_cast<std::uint8_t>(std::clamp(1.0f - 2.0f * std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) * 255.0f);
        }
    }
    const std::string path = (fs::path(folder) / name).string();
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}

// Only what changed is drawn again over the kept frame; after every kind of
// change the screen must hold exactly the pixels a whole redraw gives.
TEST_F(BackendWindow, DrawingOnlyWhatChangedGivesThePixelsOfAWholeRedraw)
{
    Sprite backdrop { "Sprites/backdrop", WritePng(folder, "backdrop.png", 72, 128), 72, 128 };
    Sprite ramp { "Sprites/ramp", WriteRampPng(folder, "ramp.png", 96), 96, 96 };
    Sprite other { "Sprites/other", WritePng(folder, "other.png", 40, 40), 40, 40 };
    Engine engine(*backend);
    auto image = [&](const char* name, const Sprite* sprite, Vector2 at, Vector2 size) {
        Node* node = Node::Create(name, engine.SceneRoot());
        Image* picture = node->AddComponent<Image>();
        picture->sprite = sprite;
        node->localPosition = { at.x, at.y, 0.0f };
        node->size = size;
        return picture;
    };
    image("Backdrop", &backdrop, {}, { 720.0f, 1280.0f });
    Image* glow = image("Glow", &ramp, { -100.0f, 300.0f }, { 500.0f, 300.0f });
    Image* mover = image("Mover", &ramp, { 120.0f, 80.0f }, { 180.0f, 180.0f });
    Image* plain = image("Plain", nullptr, { 0.0f, -200.0f }, { 300.0f, 90.0f });
    plain->color = Color { 0.1f, 0.6f, 0.3f, 0.7f };
    Node* captionNode = Node::Create("Caption", engine.SceneRoot());
    Text* caption = captionNode->AddComponent<Text>();
    caption->text = "Daily Bonus";
    caption->fontSize = 40.0f;
    caption->outline = 2.0f;
    captionNode->size = { 400.0f, 60.0f };
    captionNode->localPosition = { 0.0f, 60.0f, 0.0f };
    // A line far wider than its rect: its glyphs reach past the node.
    Node* wideNode = Node::Create("Wide", engine.SceneRoot());
    Text* wide = wideNode->AddComponent<Text>();
    wide->text = "A line of words much wider than the rect it sits in";
    wide->fontSize = 30.0f;
    wideNode->size = { 60.0f, 40.0f };
    wideNode->localPosition = { 0.0f, -420.0f, 0.0f };
    Image* over = image("Over", &ramp, { 0.0f, 40.0f }, { 260.0f, 260.0f });
    over->color.a = 0.5f;

    struct Step {
        const char* what;
        std::function<void()> change;
        bool partial; // drawn only where it changed
        bool direct = false; // most of it changed again: straight to the screen, no kept copy
    };
    const Step steps[] = {
        { "a picture moves under a text and a see-through picture", [&] { mover->GetNode()->localPosition.x -= 37.3f; }, true },
        { "a big glow breathes", [&] { glow->color.a = 0.55f; }, true },
        { "a picture grows a little", [&] { over->GetNode()->localScale = { 1.05f, 1.05f, 1.0f }; }, true },
        { "the words of a text", [&] { caption->text = "Bonus du jour"; }, true },
        { "a text wider than its rect slides", [&] { wideNode->localPosition.x += 90.0f; }, true },
        { "a colour and a sprite, far apart", [&] {
             plain->color = Color { 0.8f, 0.2f, 0.2f, 0.4f };
             mover->sprite = &other;
         }, true },
        { "a flip", [&] { mover->GetNode()->localScale = { -1.0f, 1.0f, 1.0f }; }, true },
        { "a picture leaves the list", [&] { glow->GetNode()->SetActive(false); }, false },
        { "the backdrop changes colour", [&] { engine.SceneRoot()->GetChild(0)->GetComponent<Image>()->color = Color { 0.5f, 0.5f, 0.9f, 1.0f }; }, false },
        { "the backdrop changes colour frame after frame", [&] {
             engine.SceneRoot()->GetChild(0)->GetComponent<Image>()->color = Color { 0.4f, 0.5f, 0.9f, 1.0f };
             engine.Frame(1.0 / 60.0);
             engine.SceneRoot()->GetChild(0)->GetComponent<Image>()->color = Color { 0.3f, 0.5f, 0.9f, 1.0f };
         }, false, true },
        { "a picture moves after a frame drawn straight to the screen", [&] { mover->GetNode()->localPosition.x += 11.0f; }, true },
    };
    engine.Frame(1.0 / 60.0);
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        engine.Frame(1.0 / 60.0);
        ASSERT_TRUE(engine.LastFrameDrawn());
        EXPECT_EQ(backend->LastFrameWhole(), !step.partial);
        EXPECT_EQ(backend->LastFrameDirect(), step.direct);
        // The kept frame as it stands (drawn whole into the kept texture
        // again after a frame that went straight to the screen), then the
        // same frame drawn whole.
        const std::string kept = (fs::path(folder) / ("kept" + std::to_string(index) + ".png")).string();
        const std::string whole = (fs::path(folder) / ("whole" + std::to_string(index) + ".png")).string();
        ++index;
        backend->RequestScreenshot(kept);
        engine.Frame(1.0 / 60.0);
        EXPECT_FALSE(backend->LastFrameDirect());
        backend->RedrawWhole();
        backend->RequestScreenshot(whole);
        engine.Frame(1.0 / 60.0);
        EXPECT_TRUE(backend->LastFrameWhole());
        const auto a = Picture::Load(kept);
        const auto b = Picture::Load(whole);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->Difference(*b, {}, { 720.0f, 1280.0f }), 0.0f);
    }
}

// The graphics-path tests: a frame drawn, then the next one written to
// `shot`; the PNG file's bytes, to compare whole.
std::string ShotBytes(Engine& engine, SdlBackend& backend, const std::string& shot)
{
    // If the screenshot was not written, the file reads as an empty string, which the callers rule
    // out before they compare.
    engine.Frame(1.0 / 60.0);
    backend.RequestScreenshot(shot);
    engine.Frame(1.0 / 60.0);
    engine.Shutdown();
    std::ifstream in(shot, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The graphics-path tests draw one block picture in windows of their own.
class GraphicsPath : public testing::Test {
protected:
    void SetUp() override
    {
        ResetContext();
        Log::ClearLines();
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        folder = TempFolder();
        texture = WritePng(folder, "block.png", 48, 48);
    }
    void TearDown() override
    {
        Context::Reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    std::string folder;
    std::string texture;
};

// The desktop build reaches OpenGL through EGL on X11, with the driver
// loaded on a worker meanwhile; GLX stays the way back. Both must draw
// the same pixels, and the worker must neither hold up nor outlive the
// backend.
TEST_F(GraphicsPath, EglWithTheDriverWarmedUpDrawsWhatGlxDraws)
{
    auto draw = [&](bool egl, bool warmUp) {
        Sprite sprite { "Sprites/block", texture, 48, 48 }; // outlives the backend's texture of it
        // SDL looks at this when it opens the window, so it has to be set before Create.
        SDL_setenv("SDL_VIDEO_X11_FORCE_EGL", egl ? "1" : "0", 1);
        SdlBackendOptions options;
        options.warmUpGraphics = warmUp;
        std::string error;
        auto backend = SdlBackend::Create(options, error);
        // An ASSERT returns without a value, which a lambda that returns a string can't do. The
        // failure is noted here and the empty string returned below.
        EXPECT_TRUE(backend) << error;
        if (!backend)
            return std::string();
        Engine engine(*backend);
        Node* picture = Node::Create("Picture", engine.SceneRoot());
        picture->AddComponent<Image>()->sprite = &sprite;
        picture->size = { 300.0f, 200.0f };
        picture->localPosition = { 40.0f, -60.0f };
        Node* words = Node::Create("Words", engine.SceneRoot());
        Text* text = words->AddComponent<Text>();
        text->text = "Block 블록 123";
        text->fontSize = 40.0f;
        words->size = { 500.0f, 60.0f };
        words->localPosition = { 0.0f, 300.0f };
        const std::string shot = (fs::path(folder) / (std::string(egl ? "egl" : "glx") + (warmUp ? "-warm" : "") + ".png")).string();
        return ShotBytes(engine, *backend, shot);
    };
    // The engine and the backend are locals of draw, so one window and its worker are gone before
    // the next is opened.
    const std::string glx = draw(false, false);
    const std::string eglWarm = draw(true, true);
    const std::string egl = draw(true, false);
    // The variable belongs to the whole process, so it is removed before other tests open their
    // windows.
    unsetenv("SDL_VIDEO_X11_FORCE_EGL");
    // If drawing failed in all three runs, the empty strings would be equal and the comparisons
    // below would pass.
    ASSERT_FALSE(glx.empty());
    // EXPECT_TRUE keeps the bytes of the PNG files out of the failure message, where EXPECT_EQ
    // would print them.
    EXPECT_TRUE(eglWarm == glx) << "EGL with the warm-up drew other pixels than GLX";
    EXPECT_TRUE(egl == glx) << "EGL drew other pixels than GLX";
}

// The OpenGL renderer draws through the fixed pipeline rather than SDL's
// shaders, which it would compile at start-up. Every way the game draws
// (pictures scaled, tinted, see-through, sliced and part-filled, text with
// an outline, into the kept frame and from it to the screen) must come out
// as the shaders draw it.
TEST_F(GraphicsPath, TheFixedPipelineDrawsWhatSdlsShadersDraw)
{
    // The argument is the value for the variable. With null it is unset, which leaves the choice
    // to the backend.
    auto draw = [&](const char* shaders) {
        Sprite sprite { "Sprites/block", texture, 48, 48 };
        if (shaders)
            SDL_setenv("SDL_RENDER_OPENGL_SHADERS", shaders, 1);
        else
            unsetenv("SDL_RENDER_OPENGL_SHADERS");
        std::string error;
        auto backend = SdlBackend::Create(SdlBackendOptions {}, error);
        EXPECT_TRUE(backend) << error;
        if (!backend)
            return std::string();
        // The variable matters to SDL's OpenGL renderer alone. With another renderer both runs
        // would draw alike and the comparison would show nothing.
        EXPECT_EQ(backend->RendererName(), "opengl");
        Engine engine(*backend);
        auto picture = [&](Vector3 at, Vector2 size, Color color) {
            Node* node = Node::Create("Picture", engine.SceneRoot());
            Image* image = node->AddComponent<Image>();
            image->sprite = &sprite;
            image->color = color;
            node->size = size;
            node->localPosition = at;
            return image;
        };
        // Covers the whole canvas, so the see-through pictures and the outlined text made after it
        // have something to blend with.
        picture({ 0.0f, 0.0f, 0.0f }, { 720.0f, 1280.0f }, Color::White());
        picture({ -150.0f, 300.0f, 0.0f }, { 300.0f, 200.0f }, { 1.0f, 0.4f, 0.2f, 1.0f });
        picture({ 150.0f, 300.0f, 0.0f }, { 90.0f, 30.0f }, { 0.3f, 0.8f, 1.0f, 0.45f });
        Image* sliced = picture({ -150.0f, -100.0f, 0.0f }, { 260.0f, 140.0f }, Color::White());
        sliced->type = Image::Type::Sliced;
        sliced->border = 12.0f;
        Image* filled = picture({ 150.0f, -100.0f, 0.0f }, { 260.0f, 60.0f }, { 0.2f, 1.0f, 0.3f, 0.8f });
        filled->type = Image::Type::Filled;
        filled->fillAmount = 0.37f;
        Node* words = Node::Create("Words", engine.SceneRoot());
        Text* text = words->AddComponent<Text>();
        text->text = "Block 블록 123";
        text->fontSize = 44.0f;
        text->outline = 2.0f;
        words->size = { 560.0f, 70.0f };
        words->localPosition = { 0.0f, -400.0f };
        const std::string shot = (fs::path(folder) / (std::string("shaders-") + (shaders ? shaders : "default") + ".png")).string();
        return ShotBytes(engine, *backend, shot);
    };
    const std::string withShaders = draw("1");
    const std::string fixed = draw(nullptr);
    unsetenv("SDL_RENDER_OPENGL_SHADERS");
    ASSERT_FALSE(withShaders.empty());
    EXPECT_TRUE(fixed == withShaders) << "the fixed pipeline drew other pixels than SDL's shaders";
    EXPECT_TRUE(Log::Contains("Renderer: opengl"));
}

// With a frame budget (the page's), a new picture's textures are made one
// item a frame once the budget is used up, the screen keeping the last
// picture; a picture off the screen needs nothing and holds nothing up.
TEST_F(BackendWindow, AFrameBudgetReadiesANewPictureOverFramesThenDrawsIt)
{
    struct Case {
        const char* what;
        double budget;
        int waitingFrames;
    };
    // Four items to ready (two pictures, two texts): three frames wait and
    // the fourth draws; without a budget the first frame draws.
    const Case cases[] = { { "a budget already used up", 1e-9, 3 }, { "no budget", 0.0, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend.reset();
        ResetContext();
        SdlBackendOptions options;
        options.frameBudget = c.budget;
        std::string error;
        backend = SdlBackend::Create(options, error);
        ASSERT_TRUE(backend) << error;
        Sprite first { "Sprites/first", WritePng(folder, "first.png", 40, 40), 40, 40 };
        Sprite second { "Sprites/second", WritePng(folder, "second.png", 30, 30), 30, 30 };
        Sprite away { "Sprites/away", WritePng(folder, "away.png", 20, 20), 20, 20 };
        Engine engine(*backend);
        // A window's first frame is drawn whole whatever it holds: the
        // screen keeps nothing yet.
        engine.Frame(1.0 / 60.0);
        auto image = [&](const char* name, const Sprite* sprite, Vector2 at) {
            Node* node = Node::Create(name, engine.SceneRoot());
            node->AddComponent<Image>()->sprite = sprite;
            node->localPosition = { at.x, at.y, 0.0f };
            node->size = { 100.0f, 100.0f };
        };
        auto text = [&](const char* name, const char* words, Vector2 at) {
            Node* node = Node::Create(name, engine.SceneRoot());
            Text* t = node->AddComponent<Text>();
            t->text = words;
            t->fontSize = 36.0f;
            node->localPosition = { at.x, at.y, 0.0f };
            node->size = { 400.0f, 60.0f };
        };
        image("First", &first, { -150.0f, 300.0f });
        image("Away", &away, { 5000.0f, 0.0f });
        text("Title", "Block Puzzle", { 0.0f, 0.0f });
        image("Second", &second, { 150.0f, 300.0f });
        text("Best", "Best 1200", { 0.0f, -200.0f });
        int waited = 0;
        for (; waited < 10; ++waited) {
            engine.Frame(1.0 / 60.0);
            if (!engine.LastFrameWaiting())
                break;
            EXPECT_FALSE(engine.LastFrameDrawn());
        }
        EXPECT_TRUE(engine.LastFrameDrawn());
        EXPECT_EQ(waited, c.waitingFrames);
        // Nothing was readied for the picture off the screen.
        EXPECT_EQ(backend->Sprites().LoadedCount(), 2u);
        engine.Shutdown();
        // The sprites go with this round; their textures go first.
        backend->Sprites().DropAll();
    }
}
