#pragma once

#include "platform/SystemLanguage.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

// The faces of Noto Sans CJK, found through fontconfig: one per script
// group (Korean, Japanese, simplified and traditional Chinese), regular and
// bold. Latin and Cyrillic texts use the Korean face, which draws them the
// same as the others. Opened sizes are kept, the least recently used
// dropped past a limit.
class SdlFonts {
public:
    enum class Weight : std::uint8_t { Regular, Bold };

    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // False (with the reason logged) when no usable face is found at all.
    bool Load();

    // The font for a language at a pixel size, with an outline of that many
    // pixels (0: none). nullptr when the face cannot be opened.
    TTF_Font* Get(SystemLanguage language, Weight weight, int pixelSize, int outline = 0);

    // The file and face index chosen for a language ("" when none).
    std::string Describe(SystemLanguage language, Weight weight) const;
    std::size_t OpenCount() const { return m_open.size(); }

    static constexpr std::size_t kMaxOpen = 48;

private:
    enum class Group : std::uint8_t { Korean, Japanese, Simplified, Traditional, Count };
    static Group GroupOf(SystemLanguage language);

    struct Face {
        std::string family; // as fontconfig matched it
        std::string file;
        int index = 0;
        bool synthesiseBold = false; // no bold file: SDL_ttf emboldens the regular one
    };
    struct Open {
        TTF_Font* font = nullptr;
        std::list<std::tuple<int, int, int, int>>::iterator lru;
    };

    bool Locate(Group group, Weight weight, Face& face);
    const Face* FaceFor(Group group, Weight weight) const;

    bool m_ttfStarted = false;
    Face m_faces[static_cast<int>(Group::Count)][2];
    // Key: face slot (group * 2 + weight), pixel size, outline, bold style.
    std::map<std::tuple<int, int, int, int>, Open> m_open;
    std::list<std::tuple<int, int, int, int>> m_lru; // most recent first
};
