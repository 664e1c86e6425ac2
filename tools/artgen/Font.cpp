/*
 * Finds a font file through fontconfig, opens it with SDL_ttf and turns text into coverage masks.
 * The constructor settles the file and face index; Render then gets a handle for the wanted size
 * from Open, which keeps opened handles in a cache shared by all Font objects. The cache owns
 * these handles until the program ends, so a Font closes nothing itself. The cache has no locking,
 * and Render changes the outline of a shared handle for a moment, so calls must not overlap
 * between threads.
 */
#include "Font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <stdexcept>

namespace art {

namespace {

struct FontCache {
    // Keyed by "file#index" and pixel size, so two Font objects on the same face share one handle.
    std::map<std::pair<std::string, int>, TTF_Font*> open;
    ~FontCache()
    {
        // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
        for (auto& [key, font] : open) TTF_CloseFont(font);
        if (TTF_WasInit()) TTF_Quit();
    }
};

FontCache& Cache()
{
    static FontCache cache;
    return cache;
}

} // namespace

Font::Font(const std::string& pattern)
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pat, &result);
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        int index = 0;
        // fontconfig always answers with some font; a different family than
        // asked for would silently change every caption, so it is refused.
        std::string wanted = pattern.substr(0, pattern.find(':'));
        bool sameFamily = false;
        // A font can carry several family names, for example one per language, so one exact,
        // case-sensitive match among them is enough.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
            sameFamily = sameFamily || wanted == reinterpret_cast<char*>(family);
        // The string belongs to the match pattern, so it is copied into m_file before that pattern
        // is destroyed.
        if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) m_file = reinterpret_cast<char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) m_index = index;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    FcConfigDestroy(config);
    // An empty m_file covers both no match at all and a match of another family.
    if (m_file.empty()) throw std::runtime_error("no font matches \"" + pattern + "\" (install fonts-noto-cjk)");
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    // Opening one size now makes an unreadable file fail here rather than at the first caption.
    Open(32);
}

Font::~Font() = default;

TTF_Font* Font::Open(int pixelSize)
{
    // The index is part of the key because one collection file can hold several faces.
    auto key = std::make_pair(m_file + "#" + std::to_string(m_index), pixelSize);
    auto it = Cache().open.find(key);
    if (it != Cache().open.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(m_file.c_str(), pixelSize, m_index);
    if (!font) throw std::runtime_error("cannot open font " + m_file + ": " + TTF_GetError());
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font, 1);
    Cache().open[key] = font;
    return font;
}

Mask Font::Render(const std::string& utf8, int pixelSize, int outline, int pad)
{
    TTF_Font* font = Open(pixelSize);
    TTF_SetFontOutline(font, outline);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color { 255, 255, 255, 255 });
    // The handle is shared through the cache, so the outline is reset before the check below can
    // throw; otherwise later text would inherit the stroke.
    TTF_SetFontOutline(font, 0);
    if (!s) throw std::runtime_error(std::string("cannot render text: ") + TTF_GetError());
    // RGBA32 fixes the byte order as R, G, B, A on any platform, so byte 3 of a pixel is its
    // alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) throw std::runtime_error(std::string("cannot convert text surface: ") + SDL_GetError());
    Mask m(rgba->w + 2 * pad, rgba->h + 2 * pad);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) m.At(x + pad, y + pad) = row[x * 4 + 3] / 255.0f;
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return m;
}

InkBox FindInk(const Mask& mask, float threshold)
{
    // Starts inside out, so the first inked pixel sets all four sides. A single pixel at (3, 5)
    // gives left 3, right 4, top 5, bottom 6.
    InkBox box { mask.Width(), mask.Height(), 0, 0 };
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x)
            if (mask.At(x, y) > threshold) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    // With no ink, right is still 0; the box then becomes all zeros instead of staying inverted.
    if (box.right <= box.left) box = {};
    return box;
}

} // namespace art
