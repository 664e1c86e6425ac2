// Draws every sprite and synthesises every sound of the game, writes them
// under an asset folder with a manifest, and optionally composes a contact
// sheet of all sprites.

#include "AppIconArt.h"
#include "Art.h"
#include "ContactSheet.h"
#include "Mockup.h"
#include "PngFile.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <future>
#include <string>

namespace {

// Shared by both command-line error paths below, each of which returns 2 right after it. The text
// goes to stderr, apart from the closing summary on stdout.
void Usage()
{
    std::fprintf(stderr,
        "usage: artgen --out DIR [--sheet FILE [--sheet-filter PREFIX] [--sheet-zoom Z]] [--mockups DIR] [--no-sounds]\n"
        "  --out DIR     asset folder to fill (Sprites/, Sounds/, manifest.json)\n"
        "  --sheet FILE  also write a contact sheet of every sprite (PNG)\n"
        "  --sheet-filter PREFIX  only sprites whose path starts with PREFIX on the sheet\n"
        "  --sheet-zoom Z         enlarge the sheet's pictures Z times\n"
        "  --mockups DIR          also write the preview screens as DIR/mockup_*.png\n"
        "  --no-sounds   skip the sounds (quicker while drawing)\n"
        "  --icons DIR   also write the web page's home-screen icons and favicon into DIR\n");
}

} // namespace

// Exit codes: 2 for a bad command line, 1 when drawing, synthesis or writing fails, 0 on success.
int main(int argc, char** argv)
{
    std::string out, sheet, filter, mockups, icons;
    float zoom = 1.0f;
    bool sounds = true;
    // An option that needs a value matches only when another argument follows, so a trailing
    // "--out" falls through to the usage error. The value is taken as it stands: "--out
    // --no-sounds" names a folder "--no-sounds" and leaves sounds on. A repeated option keeps its
    // last value.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--sheet" && i + 1 < argc) sheet = argv[++i];
        else if (a == "--sheet-filter" && i + 1 < argc) filter = argv[++i];
        else if (a == "--sheet-zoom" && i + 1 < argc) zoom = std::stof(argv[++i]);
        else if (a == "--mockups" && i + 1 < argc) mockups = argv[++i];
        else if (a == "--no-sounds") sounds = false;
        else if (a == "--icons" && i + 1 < argc) icons = argv[++i];
        else {
            Usage();
            return 2;
        }
    }
    if (out.empty()) {
        Usage();
        return 2;
    }
    try {
        // Sounds need no font and are made on other threads while the
        // pictures are drawn here (the font engine is not shared across threads).
        std::future<art::AssetCatalog> sfx, music;
        // Each task fills a catalog of its own, so the threads need no lock on the main one.
        // launch::async makes them start now instead of waiting for get(). If drawing throws, the
        // futures' destructors wait for both tasks before the handler runs.
        if (sounds) {
            sfx = std::async(std::launch::async, [] {
                art::AssetCatalog c;
                art::MakeSoundEffects(c);
                return c;
            });
            music = std::async(std::launch::async, [] {
                art::AssetCatalog c;
                art::MakeMusic(c);
                return c;
            });
        }
        art::Font bold("Noto Sans CJK KR:style=Bold");
        art::ArtContext context { bold };
        art::AssetCatalog catalog;
        art::MakeTiles(catalog, context);
        art::MakeBoard(catalog, context);
        art::MakeDigits(catalog, context);
        art::MakeCaptions(catalog, context);
        art::MakeIcons(catalog, context);
        art::MakeButtons(catalog, context);
        art::MakePanels(catalog, context);
        art::MakeMissions(catalog, context);
        art::MakeEffects(catalog, context);
        art::MakeTutorial(catalog, context);
        art::MakeTitle(catalog, context);
        art::MakeServices(catalog, context);
        if (sounds) {
            // get() waits for its task and rethrows what it threw, which the handler below
            // reports. The futures hold a result only when sounds are on, hence the same condition
            // as above. Effects go in before music whichever thread finishes first.
            catalog.Append(sfx.get());
            catalog.Append(music.get());
        }
        // The assets come first and each optional output follows; a failure stops here with status
        // 1 and leaves earlier files in place.
        if (!catalog.WriteAll(out)) return 1;
        if (!icons.empty() && !art::WriteAppIcons(icons)) return 1;
        if (!sheet.empty() && !art::PngFile::Write(sheet, art::ContactSheet::Compose(catalog, bold, filter, zoom), true)) return 1;
        if (!mockups.empty()) {
            bool ok = art::PngFile::Write(mockups + "/mockup_title.png", art::Mockup::TitleScreen(catalog, bold));
            // Write stands left of && so that it runs even after an earlier failure: if the title
            // fails, the other two screens are still attempted and the status is 1.
            ok = art::PngFile::Write(mockups + "/mockup_game.png", art::Mockup::GameScreen(catalog, bold)) && ok;
            ok = art::PngFile::Write(mockups + "/mockup_result.png", art::Mockup::ResultScreen(catalog, bold)) && ok;
            if (!ok) return 1;
        }
        std::printf("artgen: %zu sprites, %zu sounds written to %s\n", catalog.Sprites().size(), catalog.Sounds().size(),
            out.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
