/*
 * Builds the mission sprites from distance-field shapes and hands each to the catalog under
 * Sprites/Missions/. The local builders paint back to front into a fresh Image: shadow, body,
 * bevel, then details. MakeMissions runs them and adds coins, stars and badges from shared emblem
 * code, so the order inside a builder matters while the order of catalog entries does not affect
 * the pixels.
 */
#include "Art.h"
#include "Emblems.h"

#include <string>

namespace art {

namespace {

Image MissionPanel()
{
    const int w = 480, h = 116;
    Image img(w, h);
    // The body spans y 6 to 106: centre 56, half-height 50. The fill gradient uses the same
    // limits, and the taller gap below leaves room for the shadow, which drops 4 px.
    Sdf panel = sdf::RoundRect({ w * 0.5f, h * 0.5f - 2 }, w * 0.5f - 6, h * 0.5f - 8, 30);
    DropShadow(img, Mask::FromSdf(w, h, panel), 0, 4, 8, Hex(0x000000, 0.45f));
    img.Fill(panel, paint::Vertical(6, h - 10, Hex(0x2a3d86), Hex(0x17245c)));
    Bevel(img, panel, { 4, 0.4f, 0.5f, Hex(0xbfd0ff), Hex(0x070d2a) });
    // A round socket on the right for the reward picture.
    Vec2 socket { w - 62.0f, h * 0.5f - 2 };
    Sdf hole = sdf::Circle(socket, 40);
    img.Fill(hole, paint::Vertical(socket.y - 40, socket.y + 40, Hex(0x0a1236), Hex(0x16225a)));
    InnerShadow(img, hole, 6, Hex(0x000000, 0.6f));
    img.Fill(sdf::Outline(hole, 1.2f), Hex(0x6f8ae0), 0.6f);
    return img;
}

Image Bar(bool fill)
{
    const int w = 300, h = 28;
    Image img(w, h);
    // A corner radius equal to the half-height (13) gives fully round ends.
    Sdf bar = sdf::RoundRect({ w * 0.5f, h * 0.5f }, w * 0.5f - 1, h * 0.5f - 1, h * 0.5f - 1);
    if (fill) {
        img.Fill(bar, paint::Vertical(1, h - 1, Hex(0x9ff58a), Hex(0x2fb84a)));
        Bevel(img, bar, { 3, 0.4f, 0.6f, Hex(0xffffff), Hex(0x11602a) });
        // The gloss band covers y 3.4 to 13.4. Its half-width is the whole image width, so the
        // bar's outline alone trims its ends.
        img.Fill(sdf::Intersect(bar, sdf::RoundRect({ w * 0.5f, h * 0.3f }, w, h * 0.18f, 0)), Color { 1, 1, 1, 0.35f });
    } else {
        img.Fill(bar, Hex(0x0a1236, 0.9f));
        InnerShadow(img, bar, 4, Hex(0x000000, 0.5f));
    }
    return img;
}

Image TokenGlow()
{
    const int s = 110;
    Image img(s, s);
    // The mask covers everything; the round form comes from the gradient's alpha, which reaches 0
    // at 55 px and stays there into the corners.
    img.Fill(Mask(s, s, 1.0f), paint::Radial({ s * 0.5f, s * 0.5f }, s * 0.5f,
                                   { { 0, Hex(0xfff2b0, 0.75f) }, { 0.5f, Hex(0xffc94a, 0.3f) }, { 1, Hex(0xffc94a, 0) } }));
    return img;
}

} // namespace

void MakeMissions(AssetCatalog& catalog, ArtContext& context)
{
    const std::string dir = "Sprites/Missions/";
    catalog.AddSprite(dir + "panel", MissionPanel(), "mission panel; reward socket centred 62 px from the right edge");
    catalog.AddSprite(dir + "icon_gold", Coin(72), "gold reward (panel and token)");
    catalog.AddSprite(dir + "icon_score", ScoreStar(72), "score reward (panel and token)");
    catalog.AddSprite(dir + "icon_multiple", MultiplierBadge(context.bold, 72, 0), "multiplier reward without a value");
    for (int v = 2; v <= 5; ++v)
        catalog.AddSprite(dir + "multiple_x" + std::to_string(v), MultiplierBadge(context.bold, 72, v),
            "multiplier picture of value " + std::to_string(v) + " (list element " + std::to_string(v - 2) + ")");
    catalog.AddSprite(dir + "token_glow", TokenGlow(), "glow under a mission token on the board");
    catalog.AddSprite(dir + "bar_back", Bar(false), "mission progress bar, empty");
    catalog.AddSprite(dir + "bar_fill", Bar(true), "mission progress bar, filled part (scale or crop in x)");
}

} // namespace art
