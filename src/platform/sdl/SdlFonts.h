#pragma once

#include "platform/base/SystemLanguage.h"

#include <cstdint>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

// The text faces: Noto Sans CJK in one cut per script group (Korean,
// Japanese, simplified and traditional Chinese), regular and bold. The
// shipped subsets under the assets' Fonts/ folder come first; the system's
// full faces (found through fontconfig) only stand in for a missing file.
// Latin and Cyrillic texts use the Korean face, which draws them the same
// as the others.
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

    // False (with the reason logged) when no usable face is found at all.
    bool Load();

    // The face for a language, set to a pixel size and an outline of that
    // many pixels (0: none). The faces are shared: the settings hold until
    // the next Get, so fetch again before each use. nullptr when the face
    // cannot be opened.
    TTF_Font* Get(SystemLanguage language, Weight weight, int pixelSize, int outline = 0);

    // The file and face index chosen for a language ("" when none).
    std::string Describe(SystemLanguage language, Weight weight) const;
    // Whether that face is one of the shipped files.
    bool IsShipped(SystemLanguage language, Weight weight) const;
    // FreeType faces open now.
    std::size_t OpenCount() const;

    // The resource path of a shipped face, as the build names it.
    static std::string AssetPath(SystemLanguage language, Weight weight);

private:
    enum class Group : std::uint8_t { Korean, Japanese, Simplified, Traditional, Count };
    static Group GroupOf(SystemLanguage language);
    static std::string AssetPathOf(Group group, Weight weight);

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
    OpenFace* Open(const Face& face, int pixelSize);

    bool m_ttfStarted = false;
    // Unused where there is no fontconfig (the web page).
    [[maybe_unused]] bool m_fontconfigStarted = false;
    Face m_faces[static_cast<int>(Group::Count)][2];
    std::vector<OpenFace> m_open;
};
