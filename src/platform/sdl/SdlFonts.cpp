#include "platform/sdl/SdlFonts.h"

#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "platform/engine/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#if BP_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>

namespace {

// The Latin and Names faces are cuts of the Korean one.
const char* const kFamilies[] = { "Noto Sans CJK KR", "Noto Sans CJK JP", "Noto Sans CJK SC", "Noto Sans CJK TC",
    "Noto Sans CJK KR", "Noto Sans CJK KR" };
const char* const kRegions[] = { "KR", "JP", "SC", "TC", "Latin", "Names" };
const char* const kWeights[] = { "Regular", "Bold" };

// Decodes one UTF-8 character at i and steps past it; a malformed byte
// reads as U+FFFD.
char32_t NextCodePoint(std::string_view s, std::size_t& i)
{
    const auto b = static_cast<unsigned char>(s[i]);
    const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = length == 1 ? b : static_cast<char32_t>(b & (0x7F >> length));
    for (int k = 1; k < length; ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(length);
    return c;
}

#ifdef __EMSCRIPTEN__
// The set waiting for fetched faces (one per game); a face that arrives
// after it is gone is dropped.
SdlFonts* g_fetching = nullptr;

void FaceFetched(const char* file)
{
    // "/assets/Fonts/NotoSansCJK-KR-Bold.otf" -> "Fonts/NotoSansCJK-KR-Bold"
    std::string path = file;
    const auto fonts = path.find("Fonts/");
    const auto dot = path.rfind(".otf");
    if (!g_fetching || fonts == std::string::npos || dot == std::string::npos)
        return;
    g_fetching->Arrived(path.substr(fonts, dot - fonts));
}

void FaceNotFetched(const char* file)
{
    Log::Error(std::string("Fonts: cannot fetch ") + file + "; its texts stay in the face drawn now");
}
#endif

} // namespace

SdlFonts::SdlFonts()
{
#ifdef __EMSCRIPTEN__
    m_fetchMissing = true;
    g_fetching = this;
#endif
}

SdlFonts::~SdlFonts()
{
#ifdef __EMSCRIPTEN__
    if (g_fetching == this)
        g_fetching = nullptr;
#endif
    for (OpenFace& open : m_open)
        if (open.font)
            TTF_CloseFont(open.font);
    m_open.clear();
    // SDL_ttf counts its users; this object leaves only its own share.
    if (m_ttfStarted)
        TTF_Quit();
}

SdlFonts::Group SdlFonts::GroupOf(SystemLanguage language)
{
    switch (language) {
    case SystemLanguage::Japanese:
        return Group::Japanese;
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
        return Group::Simplified;
    case SystemLanguage::ChineseTraditional:
        return Group::Traditional;
    case SystemLanguage::Korean:
        return Group::Korean;
    default:
        return Group::Latin;
    }
}

std::string SdlFonts::AssetPath(SystemLanguage language, Weight weight) { return AssetPathOf(GroupOf(language), weight); }

std::string SdlFonts::AssetPathOf(Group group, Weight weight)
{
    return std::string("Fonts/NotoSansCJK-") + kRegions[static_cast<int>(group)] + "-" + kWeights[static_cast<int>(weight)];
}

bool SdlFonts::LocateShipped(Group group, Weight weight, Face& face)
{
    const auto file = Resources::FindFile(AssetPathOf(group, weight), { ".otf" });
    if (!file)
        return false;
    face.family = kFamilies[static_cast<int>(group)];
    face.file = *file;
    face.index = 0;
    face.shipped = true;
    face.synthesiseBold = false;
    return true;
}

bool SdlFonts::LocateSystem(Group group, Weight weight, Face& face)
{
#if !BP_HAVE_FONTCONFIG
    // The web page has the shipped faces only.
    (void)group;
    (void)weight;
    (void)face;
    return false;
#else
    // Started on the first face that needs it and then kept for the others. After a failed start
    // the flag stays false, so the next missing face tries again.
    if (!m_fontconfigStarted) {
        if (!FcInit()) {
            Log::Error("Fonts: fontconfig cannot start");
            return false;
        }
        m_fontconfigStarted = true;
    }
    const std::string family = kFamilies[static_cast<int>(group)];
    const std::string pattern = family + (weight == Weight::Bold ? ":style=Bold" : ":style=Regular");
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat)
        return false;
    // fontconfig needs both substitutions before matching: first the configuration's rules, then
    // defaults for whatever the pattern still leaves open.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    // The match is a pattern of its own, so the request can go now, whether or not anything was
    // found.
    FcPatternDestroy(pat);
    if (!match)
        return false;
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    FcChar8* style = nullptr;
    int index = 0;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily);
    FcPatternGetString(match, FC_STYLE, 0, &style);
    if (ok) {
        // The strings that fontconfig returned belong to the match. They are copied into the face
        // here, before FcPatternDestroy frees them.
        face.file = reinterpret_cast<const char*>(file);
        face.index = index;
        face.shipped = false;
        face.family = matchedFamily ? reinterpret_cast<const char*>(matchedFamily) : "";
        // fontconfig always answers something; a bold request answered
        // with a regular face is emboldened by SDL_ttf instead.
        const std::string styleName = style ? reinterpret_cast<const char*>(style) : "";
        face.synthesiseBold = weight == Weight::Bold && styleName.find("Bold") == std::string::npos;
    }
    FcPatternDestroy(match);
    if (!ok)
        return false;
    if (face.family != family && weight == Weight::Regular)
        Log::Error("Fonts: " + family + " is not installed (install fonts-noto-cjk); using " + face.family
            + ", which may lack CJK glyphs");
    return true;
#endif
}

bool SdlFonts::Load()
{
    if (!m_ttfStarted) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Fonts: TTF_Init failed: ") + TTF_GetError());
            return false;
        }
        m_ttfStarted = true;
    }
    bool any = false;
    for (int g = 0; g < static_cast<int>(Group::Count); ++g) {
        for (int w = 0; w < 2; ++w) {
            const auto group = static_cast<Group>(g);
            const auto weight = static_cast<Weight>(w);
            Face& face = m_faces[g][w];
            if (LocateShipped(group, weight, face)) {
                any = true;
                continue;
            }
            // The small cuts stand back for the Korean face; a page fetches
            // its missing CJK faces when a text needs them.
            if (!IsCjk(group) || m_fetchMissing)
                continue;
            // fontconfig is started only for a missing file: reading its
            // cache costs tens of milliseconds of the start.
            Log::Error("Fonts: the shipped face " + AssetPathOf(group, weight) + ".otf is missing; using the system's");
            any |= LocateSystem(group, weight, face);
        }
    }
    if (!any) {
        Log::Error("Fonts: no font found at all (install fonts-noto-cjk)");
        return false;
    }
    Log::Info("Fonts: " + Describe(SystemLanguage::English, Weight::Regular) + ", "
        + Describe(SystemLanguage::English, Weight::Bold));
    return true;
}

bool SdlFonts::Arrived(const std::string& assetPath)
{
    for (int g = 0; g < static_cast<int>(Group::Count); ++g) {
        for (int w = 0; w < 2; ++w) {
            const auto group = static_cast<Group>(g);
            const auto weight = static_cast<Weight>(w);
            if (AssetPathOf(group, weight) != assetPath)
                continue;
            if (!LocateShipped(group, weight, m_faces[g][w])) {
                Log::Error("Fonts: " + assetPath + ".otf arrived but cannot be found");
                return false;
            }
            Log::Info("Fonts: " + assetPath + " arrived");
            // Every text is laid out and drawn again with it.
            Text::FontsChanged();
            return true;
        }
    }
    return false;
}

void SdlFonts::Request(Group group)
{
    for (int w = 0; w < 2; ++w) {
        const std::string path = AssetPathOf(group, static_cast<Weight>(w));
        if (!m_faces[static_cast<int>(group)][w].file.empty()
            || std::find(m_requested.begin(), m_requested.end(), path) != m_requested.end())
            continue;
        m_requested.push_back(path);
        Log::Info("Fonts: fetching " + path);
#ifdef __EMSCRIPTEN__
        // The page serves the faces it does not pack beside itself.
        const std::string name = path.substr(path.find('/') + 1) + ".otf";
        emscripten_async_wget(("fonts/" + name).c_str(), ("/assets/Fonts/" + name).c_str(), FaceFetched, FaceNotFetched);
#endif
    }
}

std::vector<const SdlFonts::Face*> SdlFonts::Chain(Group group, Weight weight) const
{
    // The language's own face, then the other weight; a CJK language
    // whose face has not arrived has the language names, then the Korean
    // face (every script the game writes) and the Latin cut; the Latin
    // languages try the CJK faces for a text of another script.
    std::vector<Group> groups { group };
    if (IsCjk(group))
        groups.insert(groups.end(), { Group::Names, Group::Korean, Group::Latin });
    else
        groups.insert(groups.end(), { Group::Korean, Group::Japanese, Group::Simplified, Group::Traditional });
    std::vector<const Face*> chain;
    for (Group g : groups) {
        for (int w : { static_cast<int>(weight), 1 - static_cast<int>(weight) }) {
            const Face* face = &m_faces[static_cast<int>(g)][w];
            if (!face->file.empty() && std::find(chain.begin(), chain.end(), face) == chain.end())
                chain.push_back(face);
        }
    }
    return chain;
}

const SdlFonts::Face* SdlFonts::FaceFor(Group group, Weight weight) const
{
    const auto chain = Chain(group, weight);
    return chain.empty() ? nullptr : chain.front();
}

bool SdlFonts::Draws(const Face& face, int pixelSize, std::string_view text)
{
    OpenFace* open = Open(face, pixelSize);
    if (!open)
        return false;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        if (c >= 0x20 && !TTF_GlyphIsProvided32(open->font, static_cast<Uint32>(c)))
            return false;
    }
    return true;
}

const SdlFonts::Face* SdlFonts::FaceForText(Group group, Weight weight, int pixelSize, std::string_view text)
{
    // A CJK language's own face is fetched at its first text.
    if (m_fetchMissing && IsCjk(group) && m_faces[static_cast<int>(group)][static_cast<int>(weight)].file.empty())
        Request(group);
    const auto chain = Chain(group, weight);
    if (chain.empty())
        return nullptr;
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (plain || Draws(*chain.front(), pixelSize, text))
        return chain.front();
    for (const Face* face : chain)
        if (Draws(*face, pixelSize, text))
            return face;
    // No face present draws it all: the Korean face does, once it is here.
    if (m_fetchMissing)
        Request(Group::Korean);
    return chain.front();
}

std::string SdlFonts::Describe(SystemLanguage language, Weight weight) const
{
    const Face* face = FaceFor(GroupOf(language), weight);
    if (!face)
        return "";
    return face->family + " (" + face->file + " #" + std::to_string(face->index) + ")";
}

std::string SdlFonts::FileFor(SystemLanguage language, Weight weight, std::string_view text)
{
    const Face* face = FaceForText(GroupOf(language), weight, 24, text);
    return face ? face->file : "";
}

bool SdlFonts::IsShipped(SystemLanguage language, Weight weight) const
{
    // Answers for the face that Get would use after the fallbacks, which may be of the other
    // weight or the Korean one.
    const Face* face = FaceFor(GroupOf(language), weight);
    return face && face->shipped;
}

std::size_t SdlFonts::OpenCount() const
{
    std::size_t count = 0;
    for (const OpenFace& open : m_open)
        count += open.font ? 1 : 0;
    return count;
}

SdlFonts::OpenFace* SdlFonts::Open(const Face& face, int pixelSize)
{
    // Faces are matched by file and index rather than by group, so table entries that resolve to
    // the same face share one opened font. The returned pointer goes into a vector and holds only
    // until a later Open adds an entry.
    for (OpenFace& open : m_open)
        if (open.index == face.index && open.file == face.file)
            return open.font ? &open : nullptr;
    // A face that cannot be opened is remembered as such, and not tried
    // (and logged) again on every text.
    OpenFace& open = m_open.emplace_back();
    open.file = face.file;
    open.index = face.index;
    open.font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!open.font) {
        Log::Error(std::string("Fonts: cannot open ") + face.file + ": " + TTF_GetError());
        return nullptr;
    }
    // The entry's outline and style stay 0, which is also the state of a newly opened font, so
    // Get's comparisons are right from the first use.
    open.size = pixelSize;
    TTF_SetFontHinting(open.font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(open.font, 1);
    Log::Info("Fonts: opened " + face.family + " (" + face.file + " #" + std::to_string(face.index) + "), face "
        + std::to_string(OpenCount()));
    return &open;
}

TTF_Font* SdlFonts::Get(SystemLanguage language, Weight weight, int pixelSize, int outline, std::string_view text)
{
    if (pixelSize <= 0)
        return nullptr;
    const Face* face = FaceForText(GroupOf(language), weight, pixelSize, text);
    if (!face)
        return nullptr;
    // Faces are laid out group by group, regular then bold.
    const int slot = static_cast<int>(face - &m_faces[0][0]);
    const bool faceIsBold = slot % 2 == 1 && !face->synthesiseBold;
    const int style = weight == Weight::Bold && !faceIsBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;

    OpenFace* open = Open(*face, pixelSize);
    if (!open)
        return nullptr;
    // Each setting empties SDL_ttf's glyph cache, so only a change is set.
    if (open->size != pixelSize) {
        if (TTF_SetFontSize(open->font, pixelSize) != 0) {
            Log::Error(std::string("Fonts: cannot set size ") + std::to_string(pixelSize) + ": " + TTF_GetError());
            return nullptr;
        }
        open->size = pixelSize;
    }
    if (open->outline != outline) {
        TTF_SetFontOutline(open->font, outline);
        open->outline = outline;
    }
    if (open->style != style) {
        TTF_SetFontStyle(open->font, style);
        open->style = style;
    }
    return open->font;
}
