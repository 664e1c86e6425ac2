/*
 * Paints three sets of block tiles and registers them as sprites. A tile starts from a rounded
 * square given as a distance shape; gradient, bevel, face or mark, highlights and rim are then
 * painted over one another, so the order of the calls decides what stays visible. ClassicTile,
 * MarkedTile and GemTile derive most measures from the requested size, while the shadow and
 * special tiles are fixed at kTileSize. MakeTiles ties it together, pairing colours and marks by
 * index and handing the pictures to the catalog.
 */
#include "TileArt.h"

#include "Art.h"

#include <array>
#include <string>

namespace art {

namespace {

// The body fills the whole picture and touches its four edges; whatever must lie outside it, such
// as a blur, has no room unless the shape is shrunk first.
Sdf TileBody(float size, float radius)
{
    float h = size * 0.5f;
    return sdf::RoundRect({ h, h }, h, h, radius);
}

// A thin darker line just inside the edge keeps neighbouring tiles of the
// same colour apart on the board.
void Rim(Image& img, const Sdf& body, Color color, float opacity)
{
    // Intersecting the outline with the body drops the part of the line that falls outside the
    // edge, so the tile does not grow.
    img.Fill(sdf::Intersect(sdf::Outline(body, 1.0f), body), color, opacity);
}

void Gloss(Image& img, const Sdf& face, float s)
{
    Sdf sheen = sdf::Intersect(face, sdf::Ellipse({ s * 0.40f, s * 0.16f }, s * 0.46f, s * 0.22f));
    // The sheen ends at 0.16 + 0.22 = 0.38 of the size, just before the gradient reaches zero at
    // 0.40, so its lower edge does not show as a line.
    img.Fill(sheen, paint::Vertical(s * 0.08f, s * 0.40f, { 1, 1, 1, 0.42f }, { 1, 1, 1, 0.0f }));
    // The spark goes through a mask because it is blurred as coverage before it is painted.
    Mask spark = Mask::FromSdf(img.Width(), img.Height(), sdf::Circle({ s * 0.22f, s * 0.21f }, s * 0.045f)).Blurred(2);
    img.Fill(spark, Color { 1, 1, 1, 0.9f });
}

Sdf MarkShape(TileMark mark, float s)
{
    Vec2 c { s * 0.5f, s * 0.5f };
    float r = s * 0.22f;
    switch (mark) {
    // None still yields a valid shape, one without area, so MarkedTile needs no special case.
    case TileMark::None: return sdf::Circle(c, 0);
    case TileMark::Circle: return sdf::Circle(c, r);
    case TileMark::Square: return sdf::RoundRect(c, r * 0.95f, r * 0.95f, r * 0.12f);
    // From its centre an equilateral triangle reaches twice as far to a corner as to the opposite
    // side, so its centre is shifted to balance it on the tile.
    case TileMark::Triangle: return sdf::Inflate(sdf::RegularPolygon({ c.x, c.y + r * 0.15f }, r * 1.05f, 3), -1.0f);
    case TileMark::Diamond: return sdf::RegularPolygon(c, r * 1.2f, 4);
    case TileMark::Star: return sdf::Star(c, r * 1.25f, r * 0.55f, 5);
    case TileMark::Plus:
        return sdf::Union(sdf::RoundRect(c, r * 1.05f, r * 0.36f, 2), sdf::RoundRect(c, r * 0.36f, r * 1.05f, 2));
    case TileMark::Heart: return sdf::Heart({ c.x, c.y + r * 0.05f }, r * 2.1f);
    case TileMark::Bars:
        return sdf::Union(sdf::RoundRect({ c.x - r * 0.55f, c.y }, r * 0.3f, r * 1.0f, 3),
            sdf::RoundRect({ c.x + r * 0.55f, c.y }, r * 0.3f, r * 1.0f, 3));
    case TileMark::Ring: return sdf::Outline(sdf::Circle(c, r * 0.82f), r * 0.3f);
    case TileMark::Cross:
        return sdf::Rotate(
            sdf::Union(sdf::RoundRect(c, r * 1.1f, r * 0.32f, 2), sdf::RoundRect(c, r * 0.32f, r * 1.1f, 2)), c, 45);
    case TileMark::Dots: {
        // Neighbouring dots are 1.1 r apart and 0.72 r wide, which leaves a gap of 0.38 r, about 6
        // pixels at size 76.
        float o = r * 0.55f, d = r * 0.36f;
        return sdf::Union({ sdf::Circle({ c.x - o, c.y - o }, d), sdf::Circle({ c.x + o, c.y - o }, d),
            sdf::Circle({ c.x - o, c.y + o }, d), sdf::Circle({ c.x + o, c.y + o }, d) });
    }
    }
    return sdf::Circle(c, 0);
}

} // namespace

// The inner face goes over the bevelled body, and the gloss is clipped to that face. The rim comes
// last so that none of the other layers hides it.
Image ClassicTile(Color color, int size)
{
    float s = static_cast<float>(size);
    Image img(size, size);
    Sdf body = TileBody(s, s * 0.15f);
    img.Fill(body, paint::Vertical(0, s, Shade(color, 0.18f), Shade(color, -0.16f)));
    Bevel(img, body, { s * 0.1f, 0.55f, 0.25f, Color { 1, 1, 1, 1 }, Shade(color, -0.65f) });
    // At size 76 the face starts 9.9 pixels in, leaving a band of the bevelled body visible all
    // round.
    float inset = s * 0.13f;
    Sdf face = sdf::RoundRect({ s * 0.5f, s * 0.5f }, s * 0.5f - inset, s * 0.5f - inset, s * 0.08f);
    img.Fill(face, paint::Vertical(inset, s - inset, Shade(color, 0.08f), Shade(color, -0.06f)));
    Gloss(img, face, s);
    Rim(img, body, Shade(color, -0.55f), 0.55f);
    return img;
}

Image MarkedTile(Color color, TileMark mark, int size)
{
    float s = static_cast<float>(size);
    Image img(size, size);
    Sdf body = TileBody(s, s * 0.15f);
    img.Fill(body, paint::Vertical(0, s, Shade(color, 0.12f), Shade(color, -0.12f)));
    Bevel(img, body, { s * 0.08f, 0.45f, 0.4f, Color { 1, 1, 1, 1 }, Shade(color, -0.6f) });
    // The mark is near-black on light tiles and white on the others, so it
    // reads whatever the player perceives of the colour. NOTE: the cut-off
    // leans towards white: on mid-tone oranges and greens a white mark reads
    // better than the contrast ratio alone suggests.
    bool light = RelativeLuminance(color) > 0.36f;
    Color ink = light ? Hex(0x1b1f3b) : Hex(0xffffff);
    Sdf m = MarkShape(mark, s);
    // One mask serves both shadow and ink, so the two have exactly the same outline.
    Mask mask = Mask::FromSdf(size, size, m);
    // The shadow takes the opposite tone of the ink, white under a dark mark and black under a
    // white one, which sets the mark off from the tile colour. It has to be painted before the
    // ink.
    DropShadow(img, mask, 0, s * 0.025f, 2, light ? Color { 1, 1, 1, 0.45f } : Color { 0, 0, 0, 0.45f });
    img.Fill(mask, ink, light ? 0.82f : 0.95f);
    Rim(img, body, Shade(color, -0.55f), 0.55f);
    // Painted after the mark, so the shine lies over it as well.
    Sdf sheen = sdf::Intersect(body, sdf::Ellipse({ s * 0.38f, s * 0.1f }, s * 0.5f, s * 0.2f));
    img.Fill(sheen, paint::Vertical(0, s * 0.3f, { 1, 1, 1, 0.3f }, { 1, 1, 1, 0 }));
    return img;
}

Image GemTile(Color color, int size)
{
    float s = static_cast<float>(size);
    Image img(size, size);
    Sdf body = TileBody(s, s * 0.08f);
    float e = s * 0.22f; // width of the facets
    // Four facets meeting the table along its edges; each is lit by how much
    // it faces the light.
    img.Fill(body, Shade(color, -0.1f));
    // Each facet runs from a picture edge to an edge of the table, `e` further in. Neighbours
    // share their corner points, so they meet without a gap; the body fill beneath covers the
    // seams.
    std::array<std::vector<Vec2>, 4> facets { {
        { { 0, 0 }, { s, 0 }, { s - e, e }, { e, e } },             // top
        { { 0, 0 }, { e, e }, { e, s - e }, { 0, s } },             // left
        { { s, 0 }, { s, s }, { s - e, s - e }, { s - e, e } },     // right
        { { 0, s }, { e, s - e }, { s - e, s - e }, { s, s } },     // bottom
    } };
    // In the order of the facets above: top and left are lighter than the tile colour, right and
    // bottom darker, as if lit from the top left.
    std::array<float, 4> shade { 0.42f, 0.16f, -0.28f, -0.45f };
    for (int i = 0; i < 4; ++i)
        img.Fill(sdf::Intersect(body, sdf::Polygon(facets[i])), Shade(color, shade[i]));
    // Half the size less `e` puts the table's sides exactly on the inner edges of the facets.
    Sdf table = sdf::RoundRect({ s * 0.5f, s * 0.5f }, s * 0.5f - e, s * 0.5f - e, s * 0.02f);
    img.Fill(table, paint::Linear({ e, e }, { s - e, s - e }, { { 0, Shade(color, 0.22f) }, { 1, Shade(color, -0.08f) } }));
    // Fine light lines along the facet joints.
    Sdf joints = sdf::Union({ sdf::Capsule({ 0, 0 }, { e, e }, 0.6f), sdf::Capsule({ s, 0 }, { s - e, e }, 0.6f),
        sdf::Capsule({ 0, s }, { e, s - e }, 0.6f), sdf::Capsule({ s, s }, { s - e, s - e }, 0.6f) });
    // The joint lines start in the picture's corners, outside the rounded body, and are therefore
    // clipped to it.
    img.Fill(sdf::Intersect(joints, body), Color { 1, 1, 1, 0.35f });
    img.Fill(sdf::Outline(table, 0.6f), Color { 1, 1, 1, 0.4f });
    Sdf glint = sdf::Star({ s * 0.34f, s * 0.34f }, s * 0.11f, s * 0.025f, 4);
    // The blurred glow goes on first so that the sharp star stays crisp on top.
    Mask glow = Mask::FromSdf(size, size, sdf::Circle({ s * 0.34f, s * 0.34f }, s * 0.06f)).Blurred(4);
    img.Fill(glow, Color { 1, 1, 1, 0.6f });
    img.Fill(glint, Color { 1, 1, 1, 0.95f });
    Rim(img, body, Shade(color, -0.6f), 0.6f);
    return img;
}

namespace {

Image ShadowTile()
{
    float s = kTileSize;
    Image img(kTileSize, kTileSize);
    // Shrinking the body by 2 pixels leaves the blur some room inside a picture no larger than the
    // tile.
    Mask m = Mask::FromSdf(kTileSize, kTileSize, sdf::Inflate(TileBody(s, s * 0.15f), -2.0f)).Blurred(3);
    img.Fill(m, Hex(0x040818, 0.9f));
    return img;
}

Image SpecialTile(int set)
{
    float s = kTileSize;
    // Sets 0 and 1 share the classic gold tile; only the gem set has its own base.
    Image img = set == 2 ? GemTile(palette::kGold) : ClassicTile(palette::kGold);
    Vec2 c { s * 0.5f, s * 0.52f };
    Sdf star = sdf::Star(c, s * 0.27f, s * 0.12f, 5);
    Mask starMask = Mask::FromSdf(kTileSize, kTileSize, star);
    DropShadow(img, starMask, 0, 1.5f, 2, Hex(0x7a3d00, 0.6f));
    img.Fill(starMask, paint::Vertical(c.y - s * 0.27f, c.y + s * 0.2f, Hex(0xffffff), Hex(0xffe58a)));
    // The conic gradient below begins and ends with the same red, so no seam shows where the
    // circle closes.
    Sdf body = TileBody(s, s * 0.15f);
    // A rainbow rim marks the tile as unlike any block colour.
    img.Fill(sdf::Intersect(sdf::Outline(body, 2.2f), body),
        paint::Conic({ s * 0.5f, s * 0.5f },
            { { 0, Hex(0xff5e5e) }, { 0.2f, Hex(0xffd23f) }, { 0.4f, Hex(0x5ee07a) }, { 0.6f, Hex(0x4cc3ff) },
                { 0.8f, Hex(0xb46cff) }, { 1, Hex(0xff5e5e) } }),
        0.9f);
    return img;
}

const Color kGray = Hex(0x7f8aa3);

} // namespace

void MakeTiles(AssetCatalog& catalog, ArtContext&)
{
    // The position is the block colour kind: mark i always goes with accessible colour i.
    // Reordering the list changes which mark a colour carries.
    static const std::array<TileMark, 11> marks { TileMark::Circle, TileMark::Square, TileMark::Triangle,
        TileMark::Diamond, TileMark::Star, TileMark::Plus, TileMark::Heart, TileMark::Bars, TileMark::Ring,
        TileMark::Cross, TileMark::Dots };
    for (int set = 0; set < 3; ++set) {
        std::string dir = std::string("Sprites/Tiles/") + static_cast<char>('A' + set) + "/";
        // The count must match the length of `marks`, and the three palettes need at least as many
        // entries.
        for (int i = 0; i < 11; ++i) {
            Image tile = set == 0 ? ClassicTile(palette::kTileColors[i])
                : set == 1        ? MarkedTile(palette::kAccessibleColors[i], marks[i])
                                  : GemTile(palette::kGemColors[i]);
            catalog.AddSprite(dir + "tile_" + std::to_string(i), std::move(tile), "block colour kind " + std::to_string(i));
        }
        catalog.AddSprite(dir + "shadow", ShadowTile(), "drop shadow of a waiting block (drawn at alpha 0.3)");
        // The grey tile of the marked set carries no mark, so it cannot be taken for one of the
        // colour kinds.
        Image gray = set == 0 ? ClassicTile(kGray) : set == 1 ? MarkedTile(kGray, TileMark::None) : GemTile(kGray);
        catalog.AddSprite(dir + "gray", std::move(gray), "grey tile");
        catalog.AddSprite(dir + "special", SpecialTile(set), "special golden tile");
    }
}

} // namespace art
