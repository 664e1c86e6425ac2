#pragma once

#include "platform/base/SystemLanguage.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

// The text faces: Noto Sans CJK in one cut per script group (Korean,
// Japanese, simplified and traditional Chinese), regular and bold. The
// shipped subsets under the assets' Fonts/ folder come first; the system's
// full faces (found through fontconfig) only stand in for a missing file.
// Latin and Cyrillic texts use a small cut of the Korean face without the
// CJK characters (the Korean face itself where that cut is missing).
//
// A text is drawn with the first face of its language's chain that has
// every one of its characters: the Korean terms on an English device, or
// a language's own name in the options, still come out whole. The web
// page ships only the faces its language needs; another CJK face is
// fetched the first time a text asks for it (until then the nine language
// names come from a tiny face of just their glyphs), and the texts are
// drawn again when it arrives.
//
// Each face is opened once and resized for every use: a FreeType face
// costs memory for its tables and caches however small the size, and the
// texts come in dozens of sizes.
class SdlFonts {
public:
    enum class Weight : std::uint8_t { Regular, Bold };

    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // Missing CJK faces are to be fetched (the web page's way) rather than
    // looked up on the system. Before Load.
    void FetchMissingFaces() { m_fetchMissing = true; }
    // False (with the reason logged) when no usable face is found at all.
    bool Load();

    // The face for a language, set to a pixel size and an outline of that
    // many pixels (0: none). The faces are shared: the settings hold until
    // the next Get, so fetch again before each use. nullptr when the face
    // cannot be opened.
    // With a text, the face is the first of the chain that draws all of it.
    TTF_Font* Get(SystemLanguage language, Weight weight, int pixelSize, int outline = 0, std::string_view text = {});

    // The file and face index chosen for a language ("" when none).
    std::string Describe(SystemLanguage language, Weight weight) const;
    // The file of the face Get would draw this text with ("" when none).
    std::string FileFor(SystemLanguage language, Weight weight, std::string_view text);
    // Whether that face is one of the shipped files.
    bool IsShipped(SystemLanguage language, Weight weight) const;
    // FreeType faces open now.
    std::size_t OpenCount() const;

    // The resource path of a shipped face, as the build names it.
    static std::string AssetPath(SystemLanguage language, Weight weight);

    // Faces asked for but not shipped (the web page fetches them): the
    // resource paths, in the order they were asked for.
    const std::vector<std::string>& Requested() const { return m_requested; }
    // A requested face has arrived under the asset roots: it is used from
    // now on, and every text is laid out again. False when it cannot be
    // found or is no face of this set.
    bool Arrived(const std::string& assetPath);

private:
    enum class Group : std::uint8_t { Korean, Japanese, Simplified, Traditional, Latin, Names, Count };
    static Group GroupOf(SystemLanguage language);
    static std::string AssetPathOf(Group group, Weight weight);
    static bool IsCjk(Group group) { return group < Group::Latin; }

    struct Face {
        std::string family; // as fontconfig matched it, or the shipped one's
        std::string file;
        int index = 0;
        bool shipped = false;
        bool synthesiseBold = false; // no bold file: SDL_ttf emboldens the regular one
    };
    // One per file and face index, opened on first use.
    struct OpenFace {
        std::string file;
        int index = 0;
        TTF_Font* font = nullptr;
        int size = 0;
        int outline = 0;
        int style = 0;
    };

    bool LocateShipped(Group group, Weight weight, Face& face);
    bool LocateSystem(Group group, Weight weight, Face& face);
    const Face* FaceFor(Group group, Weight weight) const;
    // The faces a language tries, best first, those present only.
    std::vector<const Face*> Chain(Group group, Weight weight) const;
    const Face* FaceForText(Group group, Weight weight, int pixelSize, std::string_view text);
    bool Draws(const Face& face, int pixelSize, std::string_view text);
    void Request(Group group);
    OpenFace* Open(const Face& face, int pixelSize);

    bool m_ttfStarted = false;
    // Unused where there is no fontconfig (the web page).
    [[maybe_unused]] bool m_fontconfigStarted = false;
    // Missing CJK faces are fetched instead of looked up on the system.
    bool m_fetchMissing = false;
    Face m_faces[static_cast<int>(Group::Count)][2];
    std::vector<OpenFace> m_open;
    std::vector<std::string> m_requested;
};
