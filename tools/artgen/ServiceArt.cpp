/*
 * Draws the achievement medals and the artwork of the local test advertisements, then registers
 * them in the asset catalog. The medals share one base of ribbons, disc and inner face, and the
 * variants add a score label, small tiles or a lock on top. Painting runs from back to front, so
 * the order of Fill, DropShadow and Draw calls decides what covers what. The advertisements reuse
 * two title icons from the catalog, so those sprites have to be registered before MakeServices
 * runs.
 */
#include "Art.h"
#include "IconArt.h"
#include "TileArt.h"

#include <string>

namespace art {

namespace {

// The colours of one medal: light, mid and dark are the gradient stops across the metal, and ink
// is used for the bevel, the ring around the face and the label outline. The constants below fill
// the fields by position.
struct MedalMetal {
    Color light, mid, dark, ink;
};

const MedalMetal kBronze { Hex(0xffd2a1), Hex(0xd9894a), Hex(0x8a4a1c), Hex(0x4a2408) };
const MedalMetal kSilver { Hex(0xffffff), Hex(0xbcc6d8), Hex(0x6c7890), Hex(0x2c3446) };
const MedalMetal kGoldMetal { Hex(0xfff3b0), Hex(0xffc83a), Hex(0xc27010), Hex(0x5a2e00) };
const MedalMetal kRuby { Hex(0xffc0cc), Hex(0xf0405e), Hex(0x8a1030), Hex(0x40000e) };
const MedalMetal kSapphire { Hex(0xc8e4ff), Hex(0x4f8cff), Hex(0x1a3aa0), Hex(0x06164a) };
const MedalMetal kGray { Hex(0x9aa3b8), Hex(0x6a7389), Hex(0x434a5c), Hex(0x1e2230) };

// Paints the parts common to all medals on a 112 px square. The disc is centred at about (56, 65),
// and callers place their own motif around that point.
Image MedalBase(const MedalMetal& m, Color ribbonA, Color ribbonB)
{
    const int s = 112;
    Image img(s, s);
    Vec2 c { s * 0.5f, s * 0.58f };
    // Two ribbon tails above the medal.
    Sdf left = sdf::Polygon({ { 30, 0 }, { 52, 0 }, { 62, 40 }, { 44, 44 } });
    Sdf right = sdf::Polygon({ { 60, 0 }, { 82, 0 }, { 68, 44 }, { 50, 40 } });
    img.Fill(left, paint::Vertical(0, 44, ribbonA, Shade(ribbonA, -0.3f)));
    // Painted second, so this tail lies over the left one where they cross. Both end at y = 44,
    // below the disc's top edge at about y = 23, so the disc hides their lower ends.
    img.Fill(right, paint::Vertical(0, 44, ribbonB, Shade(ribbonB, -0.3f)));
    Sdf disc = sdf::Circle(c, 42);
    // Drawn after the ribbons and before the disc: the shadow falls on the ribbons, while the disc
    // covers the part beneath itself.
    DropShadow(img, Mask::FromSdf(s, s, disc), 0, 3, 5, Hex(0x000000, 0.45f));
    img.Fill(disc, paint::Linear({ c.x - 40, c.y - 40 }, { c.x + 40, c.y + 40 }, { { 0, m.light }, { 0.5f, m.mid }, { 1, m.dark } }));
    Bevel(img, disc, { 6, 0.5f, 0.5f, Hex(0xffffff), m.ink });
    Sdf face = sdf::Circle(c, 31);
    // The gradient runs the opposite way to the disc's, light at the lower right, which makes the
    // face look sunk into the rim. The radii 42 and 31 leave a rim of 11 px.
    img.Fill(face, paint::Linear({ c.x + 30, c.y + 30 }, { c.x - 30, c.y - 30 }, { { 0, m.light }, { 0.5f, m.mid }, { 1, m.dark } }));
    img.Fill(sdf::Outline(face, 1.2f), m.ink, 0.5f);
    return img;
}

Image Medal(Font& font, const MedalMetal& m, const std::string& label, Color ribbonA, Color ribbonB)
{
    Image img = MedalBase(m, ribbonA, ribbonB);
    TextStyle t;
    t.fill = paint::Vertical(0, 40, Hex(0xffffff), Shade(m.light, -0.05f));
    t.outline = 3;
    t.outlineColor = m.ink;
    t.shadowDy = 2;
    t.shadowBlur = 1.5f;
    // (56, 65) is the centre of the disc, and the 54 px width stays below the face's diameter of
    // 62.
    DrawText(img, font, label, { 56, 65 }, 34, t, 54, 40);
    return img;
}

// Achievements for games played carry a small stack of tiles.
Image PlayMedal(const MedalMetal& m, int tiles)
{
    Image img = MedalBase(m, Hex(0x4f8cff), Hex(0x2f5fd0));
    const int colours[] = { 0, 4, 7 };
    // Two tiles stand side by side 16 px apart; the third sits midway between them and 14 px
    // higher, so a count of 3 forms a small pyramid.
    const int spots[3][2] = { { 44, 58 }, { 60, 58 }, { 52, 44 } };
    Image tile[3] = { ClassicTile(palette::kTileColors[colours[0]], 20), ClassicTile(palette::kTileColors[colours[1]], 20),
        ClassicTile(palette::kTileColors[colours[2]], 20) };
    for (int i = 0; i < tiles; ++i) img.Draw(tile[i], spots[i][0] - 4, spots[i][1] - 2);
    return img;
}

Image LockedMedal()
{
    Image img = MedalBase(kGray, Hex(0x6a7389), Hex(0x4a5266));
    // A 44 px box starting at (34, 43) has its middle at (56, 65), the centre of the disc.
    Sdf lock = IconShape("lock", 44, { 34, 43 });
    img.Fill(lock, Hex(0xdfe4ee));
    return img;
}

// Lays out the 640 by 100 banner: icon on the left, two lines of text, the button and a corner
// badge. Positions are fixed pixels, so a change of size means moving them all.
Image TestBanner(Font& font, const Image& icon)
{
    const int w = 640, h = 100;
    Image img(w, h);
    // The inset of 2 px leaves room for the outline below, which reaches 1 px beyond the bar's
    // edge.
    Sdf bar = sdf::RoundRect({ w * 0.5f, h * 0.5f }, w * 0.5f - 2, h * 0.5f - 2, 14);
    img.Fill(bar, paint::Vertical(0, h, Hex(0xf4f6fb), Hex(0xdde3f0)));
    img.Fill(sdf::Outline(bar, 1), Hex(0x9aa8d0));
    img.Draw(icon.Resized(76, 76), 14, 12);
    TextStyle dark;
    dark.fill = paint::Solid(Hex(0x1b2452));
    DrawText(img, font, "LUMO  -  glow puzzles", { 290, 40 }, 30, dark, 360, 40);
    TextStyle grey;
    grey.fill = paint::Solid(Hex(0x6a7389));
    DrawText(img, font, "Test advertisement", { 250, 72 }, 20, grey, 300, 26);
    Sdf button = sdf::RoundRect({ 560, 50 }, 58, 26, 26);
    // The gradient limits are the button's own top and bottom, 50 - 26 and 50 + 26, and have to
    // move with it.
    img.Fill(button, paint::Vertical(24, 76, Hex(0x72e06a), Hex(0x2ba543)));
    TextStyle white;
    white.fill = paint::Solid(Hex(0xffffff));
    DrawText(img, font, "PLAY", { 560, 50 }, 26, white, 100, 34);
    // The badge spans y 5 to 23 and so ends just above the button, which starts at 24.
    Sdf badge = sdf::RoundRect({ 622, 14 }, 14, 9, 3);
    img.Fill(badge, Hex(0xffc83a));
    TextStyle ink;
    ink.fill = paint::Solid(Hex(0x3a2000));
    DrawText(img, font, "AD", { 622, 14 }, 13, ink, 26, 16);
    return img;
}

// Paints a 640 by 960 portrait page whose colours, icon and two text lines come from the caller,
// so both full-screen advertisements share one layout.
Image TestPoster(Font& font, const Image& icon, Color top, Color bottom, const std::string& name, const std::string& line)
{
    const int w = 640, h = 960;
    Image img(w, h);
    img.Fill(Mask(w, h, 1.0f), paint::Vertical(0, h, top, bottom));
    // The glow is centred at (320, 360), the middle of the 320 px icon drawn at (160, 200), and
    // fades to zero alpha at its edge so that no rim shows.
    img.Fill(Mask(w, h, 1.0f), paint::Radial({ w * 0.5f, 360 }, 420, { { 0, Hex(0xffffff, 0.25f) }, { 1, Hex(0xffffff, 0) } }));
    img.Draw(icon.Resized(320, 320), 160, 200);
    TextStyle title;
    title.fill = paint::Vertical(0, 90, Hex(0xffffff), Hex(0xe4e8ff));
    title.outline = 6;
    title.outlineColor = Hex(0x10143a);
    title.shadowDy = 5;
    title.shadowBlur = 4;
    DrawText(img, font, name, { w * 0.5f, 620 }, 110, title, 560, 130);
    TextStyle sub;
    sub.fill = paint::Solid(Hex(0xffffff));
    DrawText(img, font, line, { w * 0.5f, 715 }, 36, sub, 560, 50);
    Sdf button = sdf::RoundRect({ w * 0.5f, 830 }, 190, 52, 52);
    // The shadow goes down before the button is filled, otherwise it would darken the button's
    // face.
    DropShadow(img, Mask::FromSdf(w, h, button), 0, 6, 8, Hex(0x000000, 0.4f));
    img.Fill(button, paint::Vertical(778, 882, Hex(0x72e06a), Hex(0x2ba543)));
    Bevel(img, button, { 5, 0.4f, 0.6f, Hex(0xffffff), Hex(0x145224) });
    TextStyle white;
    white.fill = paint::Solid(Hex(0xffffff));
    white.outline = 3;
    white.outlineColor = Hex(0x145224);
    DrawText(img, font, "PLAY FREE", { w * 0.5f, 830 }, 48, white, 340, 70);
    TextStyle tag;
    tag.fill = paint::Solid(Hex(0xffffff, 0.8f));
    DrawText(img, font, "Test advertisement", { w * 0.5f, 920 }, 24, tag, 400, 30);
    return img;
}

} // namespace

void MakeServices(AssetCatalog& catalog, ArtContext& context)
{
    const std::string dir = "Sprites/Achievements/";
    catalog.AddSprite(dir + "medal_1", PlayMedal(kBronze, 1), "achievement 1 (games played, first step)");
    catalog.AddSprite(dir + "medal_2", PlayMedal(kSilver, 2), "achievement 2 (games played, second step)");
    catalog.AddSprite(dir + "medal_3", PlayMedal(kGoldMetal, 3), "achievement 3 (games played, third step)");
    const char* labels[] = { "50K", "300K", "1M", "5M", "10M" };
    // Runs parallel to labels: index 0 pairs 50K with bronze, index 4 pairs 10M with ruby. The
    // loop numbers them from 4, so they become medal_4 to medal_8 after the three medals for games
    // played.
    const MedalMetal* metals[] = { &kBronze, &kSilver, &kGoldMetal, &kSapphire, &kRuby };
    for (int i = 0; i < 5; ++i)
        catalog.AddSprite(dir + "medal_" + std::to_string(4 + i),
            Medal(context.bold, *metals[i], labels[i], Hex(0xff5e6c), Hex(0xc2389e)),
            std::string("achievement ") + std::to_string(4 + i) + ": a score of " + labels[i]);
    catalog.AddSprite(dir + "medal_locked", LockedMedal(), "an achievement not yet reached");

    const SpriteAsset* vexo = catalog.FindSprite("Sprites/Title/inhouse_vexo");
    const SpriteAsset* lumo = catalog.FindSprite("Sprites/Title/inhouse_lumo");
    // The images are copied out before the next AddSprite, so the pointers are not used once the
    // catalog grows. A title icon that is not found is replaced by a new 240 by 240 image, and the
    // advertisements are still produced.
    Image vexoIcon = vexo ? vexo->image : Image(240, 240);
    Image lumoIcon = lumo ? lumo->image : Image(240, 240);
    catalog.AddSprite("Sprites/Ads/test_banner", TestBanner(context.bold, lumoIcon), "banner of the local test ad network");
    catalog.AddSprite("Sprites/Ads/test_interstitial",
        TestPoster(context.bold, vexoIcon, Hex(0x7b2ff7), Hex(0x1a0b5e), "VEXO", "Spin the hexagons!"),
        "full-screen test advertisement (interstitial)");
    catalog.AddSprite("Sprites/Ads/test_rewarded",
        TestPoster(context.bold, lumoIcon, Hex(0x0fb5a8), Hex(0x082a4e), "LUMO", "Light up every orb!"),
        "full-screen test advertisement (rewarded)");
}

} // namespace art
