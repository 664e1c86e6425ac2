/*
 * Paints the pictures of the play field, from the backdrop and the board to the slots, the top bar
 * and the counter backings. Each painter fills its own image from back to front, mostly with
 * distance-field shapes and gradients, so the order of the fills decides what covers what. The
 * board frame stamps the empty-cell picture at the centres given by the shared board geometry, and
 * MakeBoard hands the finished images to the catalogue.
 */
#include "Art.h"
#include "BoardGeometry.h"
#include "Random.h"

#include <cmath>

namespace art {

namespace {

Image Background()
{
    const int w = 720, h = 1280;
    Image img(w, h);
    img.Fill(Mask(w, h, 1.0f), paint::Vertical(0, h, palette::kSkyTop, palette::kSkyBottom));
    // A wide soft light behind the board keeps the eye on the play area.
    img.Fill(Mask(w, h, 1.0f), paint::Radial({ w * 0.5f, h * 0.47f }, 620,
                                   { { 0, Hex(0x4a6fd0, 0.22f) }, { 0.6f, Hex(0x3a5bc0, 0.06f) }, { 1, Hex(0x3a5bc0, 0) } }));
    // Faint floating squares, a quiet echo of the blocks.
    Random rnd(7);
    for (int i = 0; i < 26; ++i) {
        // The draws come from one seeded generator in a fixed order, so an added or removed draw
        // changes every square after it.
        float x = rnd.Range(0, w), y = rnd.Range(0, h), s = rnd.Range(10, 46), a = rnd.Range(-30, 30);
        float alpha = rnd.Range(0.025f, 0.07f), blur = rnd.Range(0, 5);
        // Each square is drawn on a small stamp of its own and laid on.
        int box = static_cast<int>(s * 1.5f + 2 * blur) + 4;
        // A turned square of side s is at most about 1.42 s across, so 1.5 s holds it at any
        // angle, with room for the blur on both sides. For s = 20 and blur = 2 the stamp is 30 + 4
        // + 4 = 38 pixels and its centre 19.
        float c = box * 0.5f;
        Sdf sq = sdf::Rotate(sdf::RoundRect({ c, c }, s * 0.5f, s * 0.5f, s * 0.18f), { c, c }, a);
        Image stamp(box, box);
        stamp.Fill(Mask::FromSdf(box, box, sq).Blurred(blur), Hex(0xa9c2ff), alpha);
        img.Draw(stamp, static_cast<int>(x - c), static_cast<int>(y - c));
    }
    // A gentle vignette.
    img.Fill(Mask(w, h, 1.0f), paint::Radial({ w * 0.5f, h * 0.5f }, 900,
                                   { { 0.55f, Hex(0x000000, 0) }, { 1, Hex(0x02050f, 0.45f) } }));
    return img;
}

// One empty board cell: sunk slightly into the board.
void Cell(Image& img, Vec2 c, float size)
{
    float h = size * 0.5f;
    Sdf cell = sdf::RoundRect(c, h, h, size * 0.14f);
    img.Fill(cell, paint::Vertical(c.y - h, c.y + h, palette::kCellDeep, palette::kCell));
    InnerShadow(img, cell, 5, Hex(0x050a20, 0.55f));
    // A faint lit lower edge completes the sunk look.
    Sdf lower = sdf::Intersect(sdf::Outline(cell, 0.8f), sdf::RoundRect({ c.x, c.y + h * 0.6f }, h, h * 0.5f, 0));
    // The clipping rectangle runs from 0.1 h to 1.1 h below the centre, so only the lower part of
    // the outline is lit.
    img.Fill(lower, Hex(0x3d56a8), 0.45f);
}

Image EmptyCell()
{
    Image img(kTileSize, kTileSize);
    Cell(img, { kTileSize * 0.5f, kTileSize * 0.5f }, kTileSize);
    return img;
}

Image BoardFrame(bool withCells)
{
    const int s = kBoardSpriteSize;
    Image img(s, s);
    Vec2 c { s * 0.5f, s * 0.5f };
    // The frame stops 6 pixels short of the sprite's edge, which leaves a margin for the shadow to
    // show in. With a sprite of 8 * 78 + 32 = 656 pixels the half extent is 322.
    Sdf outer = sdf::RoundRect(c, s * 0.5f - 6, s * 0.5f - 6, 30);
    DropShadow(img, Mask::FromSdf(s, s, outer), 0, 4, 10, Hex(0x02040c, 0.6f));
    img.Fill(outer, paint::Vertical(0, s, Hex(0x3650a0), Hex(0x1c2b66)));
    Sdf inner = sdf::Inflate(outer, -5);
    img.Fill(inner, paint::Vertical(0, s, Hex(0x111d48), palette::kBoard));
    Bevel(img, outer, { 5, 0.45f, 0.2f, Hex(0xbcd0ff), Hex(0x0a1230) });
    InnerShadow(img, inner, 8, Hex(0x02040c, 0.5f));
    if (withCells) {
        // The cell is painted once and stamped 64 times, so the frame's cells match the separate
        // cell sprite.
        Image cell = EmptyCell();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // This c hides the frame's centre of the same name. Cell (0, 0) gives (55, 601),
                // at the bottom left because image rows count downwards; half a tile is then taken
                // off to get the stamp's corner.
                Vec2 c = BoardCellCentre(x, y);
                img.Draw(cell, static_cast<int>(c.x) - kTileSize / 2, static_cast<int>(c.y) - kTileSize / 2);
            }
    }
    return img;
}

Image Slot()
{
    const int s = 220;
    Image img(s, s);
    Sdf shape = sdf::RoundRect({ s * 0.5f, s * 0.5f }, s * 0.5f - 4, s * 0.5f - 4, 40);
    img.Fill(shape, paint::Vertical(0, s, Hex(0x2b3f86, 0.35f), Hex(0x16235a, 0.35f)));
    img.Fill(sdf::Outline(sdf::Inflate(shape, -1), 1), Hex(0x6f8ae0), 0.35f);
    return img;
}

Image SlotLight()
{
    const int s = 260;
    Image img(s, s);
    // The glow reaches zero alpha at 130 pixels, the distance from the centre to each side, so the
    // square edge of the sprite does not show.
    img.Fill(Mask(s, s, 1.0f), paint::Radial({ s * 0.5f, s * 0.5f }, s * 0.5f,
                                   { { 0, Hex(0x9fd2ff, 0.55f) }, { 0.45f, Hex(0x6aa8ff, 0.22f) }, { 1, Hex(0x6aa8ff, 0) } }));
    return img;
}

Image TopBar()
{
    const int w = 720, h = 150;
    Image img(w, h);
    // The bar is larger than the picture: it runs from 56 pixels above it to 146 of its 150 rows
    // and 20 pixels past each side, so the top edge and the sides are cut off.
    Sdf bar = sdf::RoundRect({ w * 0.5f, h * 0.5f - 30 }, w * 0.5f + 20, h * 0.5f + 30 - 4, 34);
    DropShadow(img, Mask::FromSdf(w, h, bar), 0, 3, 8, Hex(0x02040c, 0.55f));
    img.Fill(bar, paint::Vertical(0, h, Hex(0x23367a), Hex(0x17265e)));
    // Only rows from 128 down pass the clip, which keeps the bright line to the bar's bottom edge.
    img.Fill(sdf::Intersect(sdf::Outline(bar, 1.5f), sdf::RoundRect({ w * 0.5f, h - 10.0f }, w, 12, 0)), Hex(0x6c88e6), 0.8f);
    Bevel(img, bar, { 4, 0.35f, 0.5f, Hex(0xbcd0ff), Hex(0x050a20) });
    return img;
}

Image Pill(int w, int h)
{
    Image img(w, h);
    Sdf pill = sdf::RoundRect({ w * 0.5f, h * 0.5f }, w * 0.5f - 1, h * 0.5f - 1, h * 0.5f);
    img.Fill(pill, paint::Vertical(0, h, Hex(0x0a1233, 0.85f), Hex(0x111c48, 0.85f)));
    InnerShadow(img, pill, 4, Hex(0x000000, 0.5f));
    // The rim starts fully transparent at 0.4 of the height and grows to 0.6 alpha at the bottom,
    // so only the lower part catches light.
    img.Fill(sdf::Outline(pill, 0.8f), paint::Vertical(h * 0.4f, static_cast<float>(h), Hex(0x5a76d0, 0), Hex(0x5a76d0, 0.6f)));
    return img;
}

Image White()
{
    Image img(8, 8);
    img.Fill(Mask(8, 8, 1.0f), Hex(0xffffff));
    return img;
}

} // namespace

// The context stays unnamed because none of these pictures has lettering. The frame's note spells
// out the cell formula as text, so it must be edited by hand when the pitch or the padding
// changes.
void MakeBoard(AssetCatalog& catalog, ArtContext&)
{
    catalog.AddSprite("Sprites/UI/background", Background(), "game background, fills the 720x1280 design canvas");
    catalog.AddSprite("Sprites/Board/board_frame", BoardFrame(true),
        "board with its 64 empty cells; cell (x, y) centre at (16 + 39 + 78x, 16 + 39 + 78(7 - y)) px");
    catalog.AddSprite("Sprites/Board/board_back", BoardFrame(false), "board without cells (place cell_empty per cell)");
    catalog.AddSprite("Sprites/Board/cell_empty", EmptyCell(), "one empty board cell");
    catalog.AddSprite("Sprites/Board/slot", Slot(), "background of one waiting-block slot");
    catalog.AddSprite("Sprites/Board/slot_light", SlotLight(), "glow played when a new block arrives in a slot");
    catalog.AddSprite("Sprites/UI/top_bar", TopBar(), "top bar behind gold, score and best score");
    catalog.AddSprite("Sprites/UI/pill", Pill(240, 64), "dark rounded backing for a counter");
    catalog.AddSprite("Sprites/UI/pill_small", Pill(180, 52), "smaller counter backing");
    catalog.AddSprite("Sprites/UI/white", White(), "plain white square for fades, back panels and tinted bars");
}

} // namespace art
