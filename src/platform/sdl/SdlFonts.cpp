#include "platform/sdl/SdlFonts.h"

#include "platform/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>


namespace {

const char* const kFamilies[] = { "Noto Sans CJK KR", "Noto Sans CJK JP", "Noto Sans CJK SC", "Noto Sans CJK TC" };

} // namespace

SdlFonts::SdlFonts() = default;

SdlFonts::~SdlFonts()
{
    for (auto& [key, open] : m_open)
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

bool SdlFonts::Locate(Group group, Weight weight, Face& face)
{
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
    if (!FcInit()) {
        Log::Error("Fonts: fontconfig cannot start");
        return false;
    }
    bool any = false;
    for (int g = 0; g < static_cast<int>(Group::Count); ++g)
        for (int w = 0; w < 2; ++w)
            any |= Locate(static_cast<Group>(g), static_cast<Weight>(w), m_faces[g][w]);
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

TTF_Font* SdlFonts::Get(SystemLanguage language, Weight weight, int pixelSize, int outline)
{
    const Group group = GroupOf(language);
    const Face* face = FaceFor(group, weight);
    if (!face || pixelSize <= 0)
        return nullptr;
    // Slots are laid out group by group, regular then bold.
    const int slot = static_cast<int>(face - &m_faces[0][0]);
    const bool faceIsBold = slot % 2 == 1 && !face->synthesiseBold;
    const bool synthesise = weight == Weight::Bold && !faceIsBold;
    const auto key = std::make_tuple(slot, pixelSize, outline, synthesise ? 1 : 0);

    if (auto it = m_open.find(key); it != m_open.end()) {
        m_lru.splice(m_lru.begin(), m_lru, it->second.lru);
        return it->second.font;
    }
    // FreeType reads what it needs of the file as glyphs are drawn; opening
    // another size costs about a millisecond.
    TTF_Font* font = TTF_OpenFontIndex(face->file.c_str(), pixelSize, face->index);
    if (!font) {
        Log::Error(std::string("Fonts: cannot open ") + face->file + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font, 1);
    if (outline > 0)
        TTF_SetFontOutline(font, outline);
    if (synthesise)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);

    while (m_open.size() >= kMaxOpen && !m_lru.empty()) {
        auto victim = m_open.find(m_lru.back());
        TTF_CloseFont(victim->second.font);
        m_open.erase(victim);
        m_lru.pop_back();
    }
    m_lru.push_front(key);
    m_open[key] = { font, m_lru.begin() };
    return font;
}
