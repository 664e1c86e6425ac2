#include "platform/sdl/SdlFonts.h"

#include "platform/base/Log.h"
#include "platform/base/Resources.h"

#include <SDL.h>
#include <SDL_ttf.h>
#if BP_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

const char* const kFamilies[] = { "Noto Sans CJK KR", "Noto Sans CJK JP", "Noto Sans CJK SC", "Noto Sans CJK TC" };
const char* const kRegions[] = { "KR", "JP", "SC", "TC" };
const char* const kWeights[] = { "Regular", "Bold" };

} // namespace

SdlFonts::SdlFonts() = default;

SdlFonts::~SdlFonts()
{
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
    default:
        return Group::Korean;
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
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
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
    Log::Info("Fonts: " + Describe(SystemLanguage::Korean, Weight::Regular) + ", "
        + Describe(SystemLanguage::Korean, Weight::Bold));
    return true;
}

const SdlFonts::Face* SdlFonts::FaceFor(Group group, Weight weight) const
{
    // A missing face falls back to the other weight, then to the Korean
    // face, which covers every script the game writes.
    const Face* candidates[] = { &m_faces[static_cast<int>(group)][static_cast<int>(weight)],
        &m_faces[static_cast<int>(group)][1 - static_cast<int>(weight)],
        &m_faces[0][static_cast<int>(weight)], &m_faces[0][1 - static_cast<int>(weight)] };
    for (const Face* f : candidates)
        if (!f->file.empty())
            return f;
    return nullptr;
}

std::string SdlFonts::Describe(SystemLanguage language, Weight weight) const
{
    const Face* face = FaceFor(GroupOf(language), weight);
    if (!face)
        return "";
    return face->family + " (" + face->file + " #" + std::to_string(face->index) + ")";
}

bool SdlFonts::IsShipped(SystemLanguage language, Weight weight) const
{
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
    open.size = pixelSize;
    TTF_SetFontHinting(open.font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(open.font, 1);
    Log::Info("Fonts: opened " + face.family + " (" + face.file + " #" + std::to_string(face.index) + "), face "
        + std::to_string(OpenCount()));
    return &open;
}

TTF_Font* SdlFonts::Get(SystemLanguage language, Weight weight, int pixelSize, int outline)
{
    const Face* face = FaceFor(GroupOf(language), weight);
    if (!face || pixelSize <= 0)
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
