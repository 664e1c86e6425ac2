// One frame of 300 sprites with changing alpha and 30 texts on the design
// canvas (720 x 1280), drawn through the engine (update, draw list, render,
// present) and, in the same window and alternating with it, by a plain SDL
// loop that draws the same textures and pre-rendered texts. Prints the
// median and 99th percentile frame time of both, their ratio, and their
// share of a 60 Hz frame. Vsync is off so that the work itself is measured.

#include "platform/base/Context.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "platform/base/Sprite.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlSpriteTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Both loops draw this many images and texts, so changing either constant changes the work on both
// sides alike.
constexpr int kImages = 300;
constexpr int kTexts = 30;
constexpr int kWarmupFrames = 90;
// 12 rounds of 50 frames give each loop 600 timed samples.
constexpr int kRounds = 12;
constexpr int kFramesPerRound = 50;
// About 16.667 ms. The last report column divides a median by it, so 8.333 ms would print as
// 0.500.
constexpr double kDisplayFrameMs = 1000.0 / 60.0;

// Texts take these in turn by index modulo the array size, mixing Latin, Cyrillic, Korean,
// Japanese and Chinese characters.
const char* const kSamples[] = { "Score 12,340", "블록을 놓아 줄을 지우세요", "ブロックを置こう", "放下方块", "Best 98,765",
    "¡Coloca los bloques!", "Ставьте блоки", "Combo x3", "Setze die Blöcke", "Placez les blocs", "Letakkan balok", "+240" };

// Stays between 0.25 and 1.0, so no image ever becomes fully transparent. Image 0 at frame 0 gives
// 0.625. Both loops call this with their own frame counter, which keeps their pictures comparable.
float AlphaAt(int image, long frame) { return 0.25f + 0.375f * (1.0f + std::sin(static_cast<float>(frame) * 0.05f + static_cast<float>(image))); }

// Centre and size are in canvas units. The sprite is borrowed, and PlainLoop::Frame dereferences
// it without a check, so it must not be null by then.
struct Placement {
    Vector2 centre;
    Vector2 size;
    const Sprite* sprite = nullptr;
};

struct TextPlacement {
    Vector2 centre;
    std::string text;
    float fontSize = 0.0f;
};

// Changes every image's alpha each frame, as animations would.
class AlphaWave : public Component {
public:
    // A position in this list is the image number passed to AlphaAt, so the order must match the
    // placements that PlainLoop walks.
    std::vector<Image*> images;
    void Update() override
    {
        for (std::size_t i = 0; i < images.size(); ++i)
            images[i]->color.a = AlphaAt(static_cast<int>(i), m_frame);
        ++m_frame;
    }

private:
    long m_frame = 0;
};

// Reads the sprite list from the manifest, so the resource roots must be set first. A missing or
// unparsable manifest, or one without "sprites", gives an empty list, which main treats as a
// failure. Incomplete entries and sprites over 160 pixels in either direction are skipped, and
// only sprites that were found are returned.
std::vector<const Sprite*> SmallSprites()
{
    std::vector<const Sprite*> sprites;
    auto text = Resources::LoadText("manifest");
    if (!text)
        return sprites;
    auto json = JsonUtil::Parse(*text);
    if (!json || !json->contains("sprites"))
        return sprites;
    for (const Json& s : (*json)["sprites"]) {
        if (!s.contains("path") || !s.contains("width") || !s.contains("height"))
            continue;
        if (s["width"].get<int>() > 160 || s["height"].get<int>() > 160)
            continue;
        if (const Sprite* sprite = Resources::GetSprite(s["path"].get<std::string>()))
            sprites.push_back(sprite);
    }
    return sprites;
}

struct Stats {
    double median = 0.0;
    double p99 = 0.0;
};

// Takes a copy, so sorting leaves the caller's samples in order. At least one sample is required.
// With 600 samples the median is index 300, the upper of the two middle values, and p99 is index
// ceil(594) - 1 = 593.
Stats Summarise(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    Stats s;
    s.median = ms[ms.size() / 2];
    s.p99 = ms[std::min(ms.size() - 1, static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(ms.size()))) - 1)];
    return s;
}

// The reference: the same pictures straight through SDL, texts rendered
// once beforehand.
class PlainLoop {
public:
    // Keeps references to the backend and the image list, so both must outlive this object. The
    // texts are only read here, and each becomes a finished texture at its final screen position.
    PlainLoop(SdlBackend& backend, const std::vector<Placement>& images, const std::vector<TextPlacement>& texts)
        : m_backend(backend)
        , m_images(images)
    {
        m_fonts.Load();
        const SdlCamera& camera = backend.Camera();
        for (const TextPlacement& t : texts) {
            // The font is opened at the size in output pixels, so the texture can be drawn one to
            // one without scaling.
            TTF_Font* font = m_fonts.Get(SystemLanguage::Korean, SdlFonts::Weight::Regular,
                static_cast<int>(std::lround(t.fontSize * camera.Scale())));
            // Rendered in white, the neutral colour for the colour modulation used in Frame. A
            // missing font or a failed render leaves that text out.
            SDL_Surface* surface = font ? TTF_RenderUTF8_Blended(font, t.text.c_str(), SDL_Color { 255, 255, 255, 255 }) : nullptr;
            if (!surface)
                continue;
            SDL_Texture* texture = SDL_CreateTextureFromSurface(backend.Renderer(), surface);
            const Vector2 c = camera.WorldToScreen(t.centre);
            const float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
            // Whole-pixel corners keep the glyphs sharp. A text 101 pixels wide centred at x = 180
            // would start at 129.5 and is moved to 130.
            m_texts.push_back({ texture, { std::round(c.x - w * 0.5f), std::round(c.y - h * 0.5f), w, h } });
            SDL_FreeSurface(surface);
        }
    }
    // The textures belong to the backend's renderer, so this must run while that renderer still
    // exists.
    ~PlainLoop()
    {
        for (auto& t : m_texts)
            SDL_DestroyTexture(t.first);
    }

    void Frame()
    {
        SDL_Event e;
        // Pending events are taken and dropped, and the cost of polling counts as part of the
        // timed frame.
        while (SDL_PollEvent(&e)) {
        }
        SDL_Renderer* r = m_backend.Renderer();
        const SdlCamera& camera = m_backend.Camera();
        SDL_SetRenderDrawColor(r, 6, 8, 16, 255);
        SDL_RenderClear(r);
        const auto v = camera.CanvasViewport();
        const SDL_Rect canvas { static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.width), static_cast<int>(v.height) };
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderFillRect(r, &canvas);
        // Set only after the clear and the canvas fill, this keeps pictures near the edge from
        // spilling outside the canvas.
        SDL_RenderSetClipRect(r, &canvas);
        const float s = camera.Scale();
        for (std::size_t i = 0; i < m_images.size(); ++i) {
            const Placement& p = m_images[i];
            SDL_Texture* texture = m_backend.Sprites().Get(*p.sprite);
            const Vector2 c = camera.WorldToScreen(p.centre);
            // SDL wants the top left corner, so half the scaled size is taken off the centre: 38
            // pixels for a 76 unit image at scale 1.
            const SDL_FRect dst { c.x - p.size.x * s * 0.5f, c.y - p.size.y * s * 0.5f, p.size.x * s, p.size.y * s };
            // Modulation stays on a texture, and several images may share one, so colour and alpha
            // are set again before each copy.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(AlphaAt(static_cast<int>(i), m_frame) * 255.0f)));
            SDL_RenderCopyF(r, texture, nullptr, &dst);
        }
        for (auto& [texture, dst] : m_texts) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            SDL_RenderCopyF(r, texture, nullptr, &dst);
        }
        // The clip rectangle is renderer state and would otherwise carry over into the next frame
        // drawn on this renderer, including the engine's.
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderPresent(r);
        ++m_frame;
    }

private:
    SdlBackend& m_backend;
    const std::vector<Placement>& m_images;
    SdlFonts m_fonts;
    std::vector<std::pair<SDL_Texture*, SDL_FRect>> m_texts;
    long m_frame = 0;
};

// Measures elapsed wall time on a monotonic clock, in fractional milliseconds, so waiting inside
// the call counts too.
template <class F>
double TimeMs(F&& frame)
{
    const auto start = std::chrono::steady_clock::now();
    frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    Log::SetEcho(false);
    // Sound plays no part here; keep the sound card (or its absence) out.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Must come before SmallSprites, which loads the manifest through these roots.
    Resources::SetRoots({ BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
    const std::vector<const Sprite*> sprites = SmallSprites();
    if (sprites.empty()) {
        std::fprintf(stderr, "bench_frame: no sprites in %s; build the assets first\n", BP_BUILD_ASSETS_DIR);
        return 1;
    }

    SdlBackendOptions options;
    options.title = "bench_frame";
    options.width = 720;
    options.height = 1280;
    options.vsync = false;
    std::string error;
    auto backend = SdlBackend::Create(options, error);
    if (!backend) {
        std::fprintf(stderr, "bench_frame: %s\n", error.c_str());
        return 1;
    }

    // The same placements for both loops: a jittered grid over the canvas.
    std::vector<Placement> images;
    // Fills 15 columns by 20 rows. The offset comes from the index, not from a random source, so
    // every run draws the same layout. Image 1 has jitter 37 % 17 - 8 = -5 and lands at (-293,
    // 615). At 48 by 61 spacing the 76 unit images overlap, so blending is part of the work.
    for (int i = 0; i < kImages; ++i) {
        const int col = i % 15, row = i / 15;
        const float jitter = static_cast<float>((i * 37) % 17) - 8.0f;
        images.push_back({ { -336.0f + 48.0f * static_cast<float>(col) + jitter, 610.0f - 61.0f * static_cast<float>(row) - jitter },
            { 76.0f, 76.0f }, sprites[static_cast<std::size_t>(i) % sprites.size()] });
    }
    std::vector<TextPlacement> texts;
    // Two columns, each text 41 units below the one before, in sizes 22, 26, 30 and 34. Text 5
    // sits at (180, 395) with size 26.
    for (int i = 0; i < kTexts; ++i)
        texts.push_back({ { -180.0f + 360.0f * static_cast<float>(i % 2), 600.0f - 41.0f * static_cast<float>(i) },
            kSamples[static_cast<std::size_t>(i) % std::size(kSamples)], 22.0f + static_cast<float>(i % 4) * 4.0f });

    std::vector<double> engineMs, plainMs;
    {
        // The engine and the plain loop live in this inner block so that both are gone before the
        // backend they draw through.
        Engine engine(*backend);
        Node* root = engine.SceneRoot();
        AlphaWave* wave = Node::Create("Wave", root)->AddComponent<AlphaWave>();
        for (int i = 0; i < kImages; ++i) {
            Node* n = Node::Create("Image" + std::to_string(i), root);
            n->localPosition = images[static_cast<std::size_t>(i)].centre;
            n->size = images[static_cast<std::size_t>(i)].size;
            Image* image = n->AddComponent<Image>();
            image->sprite = images[static_cast<std::size_t>(i)].sprite;
            wave->images.push_back(image);
        }
        for (const TextPlacement& t : texts) {
            Node* n = Node::Create("Text", root);
            n->localPosition = t.centre;
            n->size = { 340.0f, 40.0f };
            Text* text = n->AddComponent<Text>();
            text->text = t.text;
            text->fontSize = t.fontSize;
        }
        PlainLoop plain(*backend, images, texts);

        // Untimed. Both loops run the same number of frames here and in each round, so their alpha
        // waves stay in step.
        for (int i = 0; i < kWarmupFrames; ++i) {
            engine.Frame(1.0 / 60.0);
            plain.Frame();
        }
        // Alternating rounds share whatever else the machine is doing.
        for (int round = 0; round < kRounds; ++round) {
            // Only the lambda is timed; growth of the sample list falls outside the measurement.
            for (int i = 0; i < kFramesPerRound; ++i)
                engineMs.push_back(TimeMs([&] { engine.Frame(1.0 / 60.0); }));
            for (int i = 0; i < kFramesPerRound; ++i)
                plainMs.push_back(TimeMs([&] { plain.Frame(); }));
        }
        engine.Shutdown();
    }

    const Stats e = Summarise(engineMs), p = Summarise(plainMs);
    std::printf("bench_frame: %d images with changing alpha + %d texts, %dx%d px, renderer %s%s%s (%s), vsync off, %zu frames each\n",
        kImages, kTexts, backend->Camera().OutputWidth(), backend->Camera().OutputHeight(), backend->RendererName().c_str(),
        backend->GpuName().empty() ? "" : " on ", backend->GpuName().c_str(), backend->IsAccelerated() ? "accelerated" : "software",
        engineMs.size());
    std::printf("%-12s %10s %10s %14s\n", "", "median ms", "p99 ms", "median/16.7ms");
    std::printf("%-12s %10.3f %10.3f %14.3f\n", "engine", e.median, e.p99, e.median / kDisplayFrameMs);
    std::printf("%-12s %10.3f %10.3f %14.3f\n", "plain SDL", p.median, p.p99, p.median / kDisplayFrameMs);
    // A ratio above 1 means the engine is slower. The goal is only printed: the exit code is 0
    // whatever the result.
    std::printf("engine / plain: median %.3f, p99 %.3f (goal: at most 1.2)\n", e.median / p.median, e.p99 / p.p99);
    return 0;
}
