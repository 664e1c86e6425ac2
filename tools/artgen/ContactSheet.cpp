/*
 * Lays out the sprites of a catalogue on one page for viewing. Sprites whose path passes the
 * prefix filter are grouped by folder and given a drawn size. The same layout loop then runs
 * twice: the first run only measures the height and creates the page, the second draws pictures
 * and labels at the positions the first one counted. The sprites are referred to by pointer, so
 * the catalogue must stay unchanged meanwhile.
 */
#include "ContactSheet.h"

#include "Effects.h"
#include "Mockup.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace art {

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 16;
constexpr int kLabel = 36;

struct Item {
    const SpriteAsset* sprite;
    int boxW, boxH; // drawn size
};

std::string Folder(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash);
    // "Sprites/Effects/ring" gives "Effects". A sprite lying directly in "Sprites" keeps that
    // name, because the cut-off prefix includes the slash.
    if (dir.rfind("Sprites/", 0) == 0) dir = dir.substr(8);
    return dir;
}

std::string Name(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Checkerboard(Image& page, int x0, int y0, int w, int h)
{
    const float dark[3] = { 0.16f, 0.17f, 0.21f }, light[3] = { 0.22f, 0.23f, 0.28f };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int px = x0 + x, py = y0 + y;
            if (px < 0 || py < 0 || px >= page.Width() || py >= page.Height()) continue;
            // The squares are 12 pixels wide and counted from the cell's corner, so the pattern
            // starts alike in each cell.
            const float* c = ((x / 12 + y / 12) % 2) ? light : dark;
            float* p = page.Pixel(px, py);
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
            p[3] = 1;
        }
}

void Label(Image& page, Font& font, const std::string& text, int size, float x, float y, Color color)
{
    TextStyle style;
    style.fill = paint::Solid(color);
    // The masks are trimmed to their ink, so y is the top of the tallest letter actually present,
    // not a baseline or line top.
    TextMasks masks = MakeText(font, text, size, style, 0);
    DrawTextMasks(page, masks, x, y, style);
}

} // namespace

Image ContactSheet::Compose(const AssetCatalog& catalog, Font& font, const std::string& filter, float zoom, int pageWidth)
{
    // Sections in the order their first sprite was made.
    std::vector<std::string> order;
    // The map would list folders alphabetically; the order vector beside it keeps the sequence of
    // first appearance.
    std::map<std::string, std::vector<Item>> sections;
    size_t shown = 0;
    for (const SpriteAsset& s : catalog.Sprites()) {
        // This is a prefix test, and an empty filter matches each path.
        if (s.path.rfind(filter, 0) != 0) continue;
        ++shown;
        std::string dir = Folder(s.path);
        if (!sections.count(dir)) order.push_back(dir);
        int w = s.image.Width(), h = s.image.Height();
        float box = (std::max(w, h) > 300 ? 360.0f : 180.0f) * zoom;
        // The picture must fit its box, and otherwise gets the zoom or whatever brings its longer
        // side to 48 pixels. At zoom 1 a 660x110 sprite is limited by the 360 box and drawn at
        // 360x60, while a 32x32 one grows by 1.5 to 48x48.
        float k = std::min({ box / w, box / h, std::max(zoom, 48.0f / std::max(w, h)) });
        sections[dir].push_back({ &s, std::max(1, static_cast<int>(std::lround(w * k))),
            std::max(1, static_cast<int>(std::lround(h * k))) });
    }

    // First pass lays out, second pass draws.
    Image page;
    // Both passes must advance x and y identically, so every step of y stays outside the pass
    // checks. A step made in one pass only would leave the page too short or too tall.
    for (int pass = 0; pass < 2; ++pass) {
        int y = kMargin;
        if (pass == 1) Label(page, font, "Sprite contact sheet  (" + std::to_string(shown) + " sprites)",
                           34, kMargin, y, Hex(0xffffff));
        y += 56;
        if (filter.empty()) {
            // The whole sheet opens with three screens built from the sprites.
            if (pass == 1) {
                Image screens[] = { Mockup::TitleScreen(catalog, font), Mockup::GameScreen(catalog, font),
                    Mockup::ResultScreen(catalog, font) };
                for (int i = 0; i < 3; ++i) page.Draw(screens[i], kMargin + i * (720 + 40), y);
            }
            y += 1280 + 40;
        }
        for (const std::string& dir : order) {
            if (pass == 1) Label(page, font, dir, 26, kMargin, y, Hex(0xffd46b));
            y += 40;
            int x = kMargin, rowH = 0;
            for (const Item& it : sections[dir]) {
                int cellW = std::max(it.boxW, 150);
                // The second condition stops a cell wider than the page from wrapping when it is
                // already first in its row, which would only add an empty gap.
                if (x + cellW > pageWidth - kMargin && x > kMargin) {
                    x = kMargin;
                    y += rowH + kGap;
                    rowH = 0;
                }
                if (pass == 1) {
                    int ox = x + (cellW - it.boxW) / 2;
                    Checkerboard(page, x, y, cellW, it.boxH);
                    const Image& src = it.sprite->image;
                    bool same = it.boxW == src.Width() && it.boxH == src.Height();
                    // A picture shown at its own size skips the resampling and keeps its exact
                    // pixels.
                    page.Draw(same ? src : src.Resized(it.boxW, it.boxH), ox, y);
                    std::string size = std::to_string(src.Width()) + "x" + std::to_string(src.Height());
                    Label(page, font, Name(it.sprite->path), 15, x, y + it.boxH + 4, Hex(0xe6ebff));
                    Label(page, font, size, 13, x, y + it.boxH + 21, Hex(0x8f9cc8));
                }
                // The row is as tall as its tallest picture plus 36 pixels for the two label
                // lines, which start 4 and 21 pixels below each picture.
                rowH = std::max(rowH, it.boxH + kLabel);
                x += cellW + kGap;
            }
            y += rowH + kGap * 2;
        }
        if (pass == 0) {
            page = Image(pageWidth, y + kMargin);
            Color ground = Hex(0x0b0f1c);
            for (int py = 0; py < page.Height(); ++py)
                for (int px = 0; px < page.Width(); ++px) {
                    float* p = page.Pixel(px, py);
                    p[0] = ground.r;
                    p[1] = ground.g;
                    p[2] = ground.b;
                    p[3] = 1;
                }
        }
    }
    return page;
}

} // namespace art
