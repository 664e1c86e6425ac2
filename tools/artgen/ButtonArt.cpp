/*
 * Draws the round icon buttons and the blank wide buttons in a handful of colour themes. Both
 * kinds work out a face that leaves room for the lip below it and pass it to one shared routine
 * for the shaded layers; round buttons then get their glyph on top. Themes and icons are chosen by
 * name at run time, and an unknown theme name throws. MakeButtons holds the table of what is made.
 */
#include "ButtonArt.h"

#include "Art.h"
#include "IconArt.h"

#include <map>
#include <stdexcept>

namespace art {

ButtonTheme Theme(const std::string& name)
{
    // Built on the first call and kept; callers get a copy of the entry.
    static const std::map<std::string, ButtonTheme> themes {
        { "green", { Hex(0x72e06a), Hex(0x2ba543), Hex(0x1b6b2e), Hex(0x145224, 0.6f) } },
        { "blue", { Hex(0x63b3ff), Hex(0x3169e6), Hex(0x1f3f9e), Hex(0x142a70, 0.6f) } },
        { "orange", { Hex(0xffcf57), Hex(0xff8b1f), Hex(0xb65a0e), Hex(0x8a3e00, 0.6f) } },
        { "red", { Hex(0xff7b73), Hex(0xe23b40), Hex(0x9a2129), Hex(0x6e1219, 0.6f) } },
        { "purple", { Hex(0xc08bff), Hex(0x7f4be8), Hex(0x5130a6), Hex(0x351c78, 0.6f) } },
        { "gray", { Hex(0xb7bfd0), Hex(0x7c869c), Hex(0x535b6f), Hex(0x353b4a, 0.6f) } },
    };
    auto it = themes.find(name);
    if (it == themes.end()) throw std::logic_error("no button theme " + name);
    return it->second;
}

namespace {

// Face, lip, rim and gloss of any button shape; `lip` is how far the face
// stands above its base.
void ButtonBody(Image& img, const Sdf& face, float lip, const ButtonTheme& t, float top, float bottom)
{
    // The base is the face moved down by the lip and painted first, so once the face covers it
    // only a strip of that height shows underneath.
    Sdf base = sdf::Translate(face, { 0, lip });
    DropShadow(img, Mask::FromSdf(img.Width(), img.Height(), base), 0, 3, 5, Hex(0x000000, 0.35f));
    img.Fill(base, t.lip);
    img.Fill(face, paint::Vertical(top, bottom, t.top, t.bottom));
    Bevel(img, face, { 4, 0.35f, 0.6f, Hex(0xffffff), Shade(t.bottom, -0.4f) });
    // Gloss over the upper half of the face.
    float mid = top + (bottom - top) * 0.48f;
    // The gloss is the face shrunk by 4 pixels and cut off at 48 % of its height, so it follows
    // the button's outline at the top and ends in a straight line.
    Sdf upper = sdf::Intersect(sdf::Inflate(face, -4), sdf::RoundRect({ img.Width() * 0.5f, (top + mid) * 0.5f },
                                                             img.Width() * 0.5f, (mid - top) * 0.5f, 0));
    img.Fill(upper, paint::Vertical(top, mid, Color { 1, 1, 1, 0.38f }, Color { 1, 1, 1, 0.06f }));
    // An outline lies on both sides of the edge; crossing it with the face keeps the inner half
    // and leaves the lip unmarked.
    img.Fill(sdf::Intersect(sdf::Outline(face, 1.0f), face), Shade(t.bottom, -0.45f), 0.6f);
}

} // namespace

Image RoundButton(const ButtonTheme& t, const std::string& icon, int diameter)
{
    float d = static_cast<float>(diameter);
    float lip = d * 0.06f;
    // The lip is taken off before halving, so face and lip together fit the image with 3 pixels to
    // spare. For a diameter of 180 the lip is 10.8 and r is 81.6: the face runs from 3 to 166.2
    // and the base ends at 177.
    float r = (d - lip) * 0.5f - 3;
    Image img(diameter, diameter);
    Vec2 c { d * 0.5f, r + 3 };
    Sdf face = sdf::Circle(c, r);
    ButtonBody(img, face, lip, t, c.y - r, c.y + r);
    // The icon's square has a half diagonal of about 0.79 r, so even its corners stay on the round
    // face.
    float iconSize = r * 1.12f;
    Sdf glyph = IconShape(icon, iconSize, { c.x - iconSize * 0.5f, c.y - iconSize * 0.5f });
    Mask m = Mask::FromSdf(diameter, diameter, glyph);
    // The shadow goes down first, 4.5 pixels lower at a diameter of 180, so that the white glyph
    // covers all but its lower edge.
    img.Fill(m.Shifted(0, d * 0.025f), t.glyphShadow);
    img.Fill(m, Hex(0xffffff));
    return img;
}

Image WideButton(const ButtonTheme& t, int width, int height)
{
    float w = static_cast<float>(width), h = static_cast<float>(height);
    float lip = h * 0.09f;
    // The same fit as for the round button: a height of 120 gives a lip of 10.8 and fh = 51.6, so
    // the base ends at 117.
    float fh = (h - lip) * 0.5f - 3;
    Image img(width, height);
    Vec2 c { w * 0.5f, fh + 3 };
    Sdf face = sdf::RoundRect(c, w * 0.5f - 4, fh, fh * 0.8f);
    ButtonBody(img, face, lip, t, c.y - fh, c.y + fh);
    return img;
}

void MakeButtons(AssetCatalog& catalog, ArtContext&)
{
    struct Round {
        const char* icon;
        const char* theme;
        int size;
        const char* note;
    };
    // The icon name selects the glyph and also names the file, so each may appear only once; the
    // catalogue throws on a repeated path.
    const Round rounds[] {
        { "play", "green", 180, "play (title), big" },
        { "replay", "green", 120, "play again (result)" },
        { "close", "red", 96, "close a popup" },
        { "back", "blue", 120, "back (options)" },
        { "home", "blue", 120, "to the title (result)" },
        { "options", "blue", 120, "options gear (title, top bar)" },
        { "rank", "orange", 120, "leaderboard" },
        { "achievements", "purple", 120, "achievements" },
        { "rate", "orange", 120, "rate this game" },
        { "more_games", "purple", 120, "more games of the maker" },
        { "shop", "green", 96, "shop (top bar)" },
        { "sound_on", "blue", 120, "effects on" },
        { "sound_off", "gray", 120, "effects off" },
        { "music_on", "blue", 120, "music on" },
        { "music_off", "gray", 120, "music off" },
        { "language", "blue", 120, "language" },
        { "sign_in", "green", 120, "sign in to the game services" },
        { "video", "purple", 120, "watch an advertisement (continue, shop)" },
        { "quit", "red", 120, "quit the game" },
    };
    for (const Round& r : rounds)
        catalog.AddSprite(std::string("Sprites/UI/Buttons/") + r.icon, RoundButton(Theme(r.theme), r.icon, r.size), r.note);
    // Repeats the names in Theme; a theme added there gets no wide or small button until it is
    // listed here too.
    for (const char* theme : { "green", "blue", "orange", "red", "purple", "gray" }) {
        catalog.AddSprite(std::string("Sprites/UI/Buttons/wide_") + theme, WideButton(Theme(theme), 400, 120),
            "wide button for a localised label");
        catalog.AddSprite(std::string("Sprites/UI/Buttons/small_") + theme, WideButton(Theme(theme), 260, 96),
            "small button for a localised label");
    }
}

} // namespace art
