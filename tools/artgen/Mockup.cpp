/*
 * Composes three 720 x 1280 preview pictures by drawing catalog sprites and text onto one canvas.
 * Each Mockup function creates a Screen, places its pieces from back to front in fixed pixel
 * coordinates and returns a copy of the canvas. ResultScreen first renders the entire game screen
 * and lays its popup over it. The sprites must be in the catalog beforehand, since a lookup that
 * finds nothing throws.
 */
#include "Mockup.h"

#include "BoardGeometry.h"
#include "Effects.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace art {

namespace {

constexpr int kScreenW = 720, kScreenH = 1280;

// The canvas plus the two sources it draws from. Catalog and font are held by reference, so both
// must outlive the Screen; the image is its own.
class Screen {
public:
    Screen(const AssetCatalog& catalog, Font& font)
        : m_catalog(catalog)
        , m_font(font)
        , m_image(kScreenW, kScreenH)
    {
    }

    // Returns a reference into the catalog's asset, not a copy. A missing path throws with the
    // path in the message, so a renamed sprite stops the mockup instead of leaving a hole in it.
    const Image& Sprite(const std::string& path) const
    {
        const SpriteAsset* s = m_catalog.FindSprite(path);
        if (!s) throw std::logic_error("mockup needs missing sprite " + path);
        return s->image;
    }

    // Draws a sprite centred on (x, y), scaled.
    void Put(const std::string& path, float x, float y, float scale = 1.0f, float opacity = 1.0f)
    {
        const Image& src = Sprite(path);
        // A small scale could round a side to 0, so each side is kept at 1 px or more.
        int w = std::max(1, static_cast<int>(std::lround(src.Width() * scale)));
        int h = std::max(1, static_cast<int>(std::lround(src.Height() * scale)));
        // Unscaled sprites skip resampling and keep their exact pixels.
        Image scaled = scale == 1.0f ? src : src.Resized(w, h);
        m_image.Draw(scaled, static_cast<int>(std::lround(x - w * 0.5f)), static_cast<int>(std::lround(y - h * 0.5f)), opacity);
    }

    // Takes the target size in pixels instead of a factor, so width and height can change
    // independently. The corner position is truncated here, where Put rounds it.
    void Stretch(const std::string& path, float x, float y, int w, int h, float opacity = 1.0f)
    {
        Image scaled = Sprite(path).Resized(w, h);
        m_image.Draw(scaled, static_cast<int>(x - w * 0.5f), static_cast<int>(y - h * 0.5f), opacity);
    }

    // A number drawn from digit sprites, centred on (x, y).
    void Number(const std::string& style, const std::string& digits, float x, float y, float scale = 1.0f, float gap = -4)
    {
        const Image& zero = Sprite("Sprites/Digits/" + style + "/0");
        // Each character advances by the width of the style's "0", so digits line up in equal
        // columns. A negative gap lets neighbours overlap to hide sprite padding.
        float step = (zero.Width() + gap) * scale;
        // This is the centre of the first digit, not its left edge. Four digits land at -1.5,
        // -0.5, 0.5 and 1.5 steps from x. An empty string draws nothing, though the "0" sprite
        // must still exist.
        float left = x - step * (digits.size() - 1) * 0.5f;
        for (size_t i = 0; i < digits.size(); ++i) {
            // Plus and comma have spelled-out sprite names. Other characters are used as the name
            // directly, so one without a sprite in this style throws in Put.
            std::string name = digits[i] == '+' ? "plus" : digits[i] == ',' ? "comma" : digits[i] == 'x' ? "x" : std::string(1, digits[i]);
            Put("Sprites/Digits/" + style + "/" + name, left + step * i, y, scale);
        }
    }

    void Label(const std::string& text, float x, float y, int size, Color color = Hex(0xffffff), int outline = 0)
    {
        TextStyle t;
        t.fill = paint::Solid(color);
        t.outline = outline;
        t.outlineColor = Hex(0x0a1030);
        // The outline also switches the shadow: with outline 0, both its offset and blur are 0.
        t.shadowDy = outline ? 3.0f : 0.0f;
        t.shadowBlur = outline ? 2.0f : 0.0f;
        DrawText(m_image, m_font, text, { x, y }, size, t);
    }

    void Dim(float alpha)
    {
        m_image.Fill(Mask(kScreenW, kScreenH, 1.0f), Hex(0x000000), alpha);
    }

    Image& Picture() { return m_image; }

private:
    const AssetCatalog& m_catalog;
    Font& m_font;
    Image m_image;
};

const float kBoardX = kScreenW * 0.5f, kBoardY = 600;

// Cell centres are relative to the board sprite's top-left corner, so that corner is worked out
// from the board centre and added.
Vec2 CellOnScreen(int x, int y)
{
    Vec2 c = BoardCellCentre(x, y);
    return { kBoardX - kBoardSpriteSize * 0.5f + c.x, kBoardY - kBoardSpriteSize * 0.5f + c.y };
}

void TopBar(Screen& s)
{
    s.Put("Sprites/UI/top_bar", 360, 75);
    s.Put("Sprites/UI/pill_small", 150, 58);
    s.Put("Sprites/UI/coin", 78, 58);
    s.Number("Gold", "1200", 160, 58, 0.8f);
    s.Put("Sprites/UI/crown", 360, 30, 0.6f);
    s.Number("Score", "23480", 360, 80, 0.95f);
    s.Put("Sprites/UI/pill_small", 570, 58);
    s.Put("Sprites/UI/crown", 505, 58, 0.55f);
    s.Number("Gold", "96210", 585, 58, 0.7f);
    s.Put("Sprites/UI/Buttons/shop", 42, 130, 0.55f);
    s.Put("Sprites/UI/Buttons/options", 678, 130, 0.5f);
}

// Cells are offsets from (cx, cy) with y pointing up, while screen y points down, hence the minus.
// At scale 0.5, cell (0, 1) sits half a pitch above the anchor.
void Block(Screen& s, const std::vector<std::pair<int, int>>& cells, int colour, float cx, float cy, float scale)
{
    for (auto [x, y] : cells)
        s.Put("Sprites/Tiles/A/tile_" + std::to_string(colour), cx + x * kCellPitch * scale, cy - y * kCellPitch * scale, scale);
}

} // namespace

Image Mockup::GameScreen(const AssetCatalog& catalog, Font& font)
{
    Screen s(catalog, font);
    s.Put("Sprites/UI/background", 360, 640);
    TopBar(s);
    // The mission panel.
    s.Put("Sprites/Missions/panel", 360, 205);
    s.Label("3 / 10", 300, 205, 40, Hex(0xffffff), 3);
    // The panel is 480 px wide and centred on 360, so its right edge is at 600 and the socket at
    // 538. The socket also sits 2 px above the panel's middle, which gives 203.
    s.Put("Sprites/Missions/multiple_x3", 360 + 240 - 62, 203);
    s.Put("Sprites/Board/board_frame", kBoardX, kBoardY);
    // A game in progress.
    const char* rows[8] = {
        "........",
        "........",
        "..7.....",
        ".77...2.",
        "0000.222",
        "3.44..9.",
        "3344.99.",
        "3.4411..",
    };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The strings read top to bottom but cell row 0 is the bottom one, so y = 3 reads
            // rows[4], "0000.222". A digit is the tile number itself.
            char ch = rows[7 - y][x];
            if (ch == '.') continue;
            Vec2 c = CellOnScreen(x, y);
            s.Put(std::string("Sprites/Tiles/A/tile_") + std::to_string(ch - '0'), c.x, c.y);
        }
    // The ghost of the dragged block and the row it would complete.
    for (int x : { 4 }) {
        // Row 3 has its single gap at x = 4. Tile 6 matches the dragged block drawn further down;
        // keep both in step with the rows above.
        Vec2 c = CellOnScreen(x, 3);
        s.Put("Sprites/Tiles/A/tile_6", c.x, c.y, 1.0f, 0.3f);
    }
    // Glow first, then the token, both over the tile already drawn in cell (1, 3).
    s.Put("Sprites/Missions/token_glow", CellOnScreen(1, 3).x, CellOnScreen(1, 3).y);
    s.Put("Sprites/Missions/multiple_x2", CellOnScreen(1, 3).x, CellOnScreen(1, 3).y, 0.9f);
    // Feedback of the last placement.
    s.Put("Sprites/Captions/line_2", CellOnScreen(3, 6).x, CellOnScreen(3, 6).y + 30, 0.9f);
    s.Number("Effect", "+120", CellOnScreen(3, 6).x, CellOnScreen(3, 6).y - 60, 0.8f, -10);
    // The three waiting blocks.
    for (int i = 0; i < 3; ++i) s.Put("Sprites/Board/slot", 150 + i * 210.0f, 1040, 0.85f);
    s.Put("Sprites/Board/slot_light", 360, 1040, 0.9f, 0.6f);
    Block(s, { { -1, 0 }, { 0, 0 }, { 1, 0 }, { 0, 1 } }, 8, 150, 1050, 0.5f);
    Block(s, { { 0, 0 }, { 0, 1 }, { 0, -1 } }, 6, 360, 1040, 0.5f);
    // The square's anchor is its lower-left cell, so it is placed left of and below the slot
    // centre at (570, 1040) to look centred.
    Block(s, { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } }, 5, 540, 1060, 0.5f);
    // The dragged block above the finger.
    Block(s, { { 0, 0 } }, 6, CellOnScreen(4, 3).x, CellOnScreen(4, 3).y - 150, 0.9f);
    s.Put("Sprites/Tutorial/hand", CellOnScreen(4, 3).x + 40, CellOnScreen(4, 3).y + 10, 0.6f, 0.0f);
    s.Stretch("Sprites/UI/white", 360, 1240, 640, 80, 0.08f);
    s.Label("banner", 360, 1240, 22, Hex(0x8f9cc8));
    return s.Picture();
}

Image Mockup::TitleScreen(const AssetCatalog& catalog, Font& font)
{
    Screen s(catalog, font);
    s.Put("Sprites/UI/background", 360, 640);
    s.Put("Sprites/Title/logo_glow", 360, 330);
    s.Put("Sprites/Title/logo", 360, 320);
    s.Put("Sprites/UI/Buttons/play", 360, 700);
    const char* row[] = { "options", "rank", "rate", "more_games" };
    // Centres run 135, 285, 435, 585, symmetrical about 360.
    for (int i = 0; i < 4; ++i) s.Put(std::string("Sprites/UI/Buttons/") + row[i], 135 + i * 150.0f, 900, 0.9f);
    s.Put("Sprites/Title/inhouse_vexo", 360, 1085, 0.7f);
    return s.Picture();
}

Image Mockup::ResultScreen(const AssetCatalog& catalog, Font& font)
{
    Screen s(catalog, font);
    // Because the full game screen is rendered here, this preview also needs each sprite that
    // GameScreen uses.
    Image game = GameScreen(catalog, font);
    s.Picture().Draw(game, 0, 0);
    // Must come after the game picture and before the popup, since it darkens whatever is already
    // on the canvas.
    s.Dim(0.6f);
    s.Put("Sprites/UI/Popup/panel_large", 360, 640);
    s.Put("Sprites/UI/Popup/ribbon_red", 360, 240);
    s.Label("GAME OVER", 360, 232, 44, Hex(0xffffff), 4);
    s.Put("Sprites/Effects/rays", 360, 470, 0.8f, 0.7f);
    s.Put("Sprites/Captions/new_best", 360, 400, 0.9f);
    s.Label("SCORE", 360, 500, 34, Hex(0xbfd0ff));
    s.Put("Sprites/UI/Popup/inset", 360, 580);
    s.Number("Effect", "23480", 360, 580, 0.9f, -10);
    s.Put("Sprites/UI/crown", 250, 680, 0.7f);
    s.Label("BEST  96210", 380, 680, 34, Hex(0xffd46b));
    s.Put("Sprites/UI/Buttons/wide_green", 360, 800);
    s.Label("PLAY", 360, 795, 46, Hex(0xffffff), 4);
    const char* row[] = { "home", "rank", "achievements", "rate" };
    for (int i = 0; i < 4; ++i) s.Put(std::string("Sprites/UI/Buttons/") + row[i], 165 + i * 130.0f, 940, 0.85f);
    return s.Picture();
}

} // namespace art
