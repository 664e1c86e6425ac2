/*
 * Composes the share picture on a plain SDL surface, from back to front: gradient, logo, title,
 * board frame, cells, caption. Compose checks the board's dimensions first, then places everything
 * by fixed pixel positions and a cell size worked out from the columns and rows. A picture or text
 * line that cannot be loaded or rendered is left out, and the rest is still drawn.
 */
#include "platform/sdl/SdlSharePicture.h"

#include "platform/engine/Text.h"
#include "platform/sdl/SdlFonts.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace SdlSharePicture {

namespace {

constexpr Uint32 kBackTop = 0x1d2c6b;
constexpr Uint32 kBackBottom = 0x0f1838;
constexpr Uint32 kBoardFill = 0x0a1230;
constexpr Uint32 kCellFill = 0x1b2757;

Uint32 Rgb(SDL_Surface* s, Uint32 rgb) { return SDL_MapRGB(s->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Blends each 8-bit channel by itself and truncates. Halfway down the gradient red goes from 29
// towards 15 and gives 22.
Uint32 Mix(Uint32 a, Uint32 b, float t)
{
    const auto channel = [&](int shift) {
        const float x = static_cast<float>((a >> shift) & 0xFF);
        const float y = static_cast<float>((b >> shift) & 0xFF);
        return static_cast<Uint32>(x + (y - x) * t) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// A picture file scaled into a rect, keeping its proportions and centred.
void Blit(SDL_Surface* target, const std::string& file, SDL_Rect box)
{
    SDL_Surface* loaded = file.empty() ? nullptr : IMG_Load(file.c_str());
    if (!loaded)
        return;
    // The smaller ratio wins, so the whole picture fits. A 1000x500 logo in the 700x250 box gets
    // min(0.7, 0.5), becomes 500x250 and starts 100 pixels in from the box's left.
    const float scale = std::min(static_cast<float>(box.w) / static_cast<float>(loaded->w),
        static_cast<float>(box.h) / static_cast<float>(loaded->h));
    SDL_Rect to { 0, 0, static_cast<int>(static_cast<float>(loaded->w) * scale),
        static_cast<int>(static_cast<float>(loaded->h) * scale) };
    to.x = box.x + (box.w - to.w) / 2;
    to.y = box.y + (box.h - to.h) / 2;
    SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(loaded, nullptr, target, &to);
    SDL_FreeSurface(loaded);
}

// One line of white bold text with a dark outline, centred on y, shrunk to
// fit the width.
void Line(SDL_Surface* target, SdlFonts& fonts, const std::string& text, int centreY, int pixels, int maxWidth)
{
    if (text.empty())
        return;
    int w = 0, h = 0;
    TTF_Font* font = fonts.Get(Text::FontLanguage(), SdlFonts::Weight::Bold, pixels);
    // Width grows roughly with size: text 1200 wide at 72 pixels with 980 allowed drops to 58. The
    // floor of 12 wins over the width.
    if (font && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 && w > maxWidth)
        pixels = std::max(12, pixels * maxWidth / w);
    const int outline = std::max(2, pixels / 12);
    TTF_Font* edge = fonts.Get(Text::FontLanguage(), SdlFonts::Weight::Bold, pixels, outline);
    SDL_Surface* back = edge ? TTF_RenderUTF8_Blended(edge, text.c_str(), SDL_Color { 0, 0, 0, 220 }) : nullptr;
    // The outlined text is already rendered by now, since this Get may set the same face up again
    // without an outline.
    TTF_Font* face = fonts.Get(Text::FontLanguage(), SdlFonts::Weight::Bold, pixels);
    SDL_Surface* front = face ? TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color { 255, 255, 255, 255 }) : nullptr;
    if (back) {
        // Both surfaces are centred on the same point, which leaves the larger one showing evenly
        // around the white text.
        SDL_Rect at { (target->w - back->w) / 2, centreY - back->h / 2, back->w, back->h };
        SDL_BlitSurface(back, nullptr, target, &at);
    }
    if (front) {
        SDL_Rect at { (target->w - front->w) / 2, centreY - front->h / 2, front->w, front->h };
        SDL_BlitSurface(front, nullptr, target, &at);
    }
    SDL_FreeSurface(back);
    SDL_FreeSurface(front);
}

} // namespace

SDL_Surface* Compose(const SharePicture& picture, SdlFonts& fonts, std::string& error)
{
    // Positive counts keep the divisions below valid, and the exact size keeps every row-by-row
    // cell index in range.
    if (picture.columns <= 0 || picture.rows <= 0
        || picture.cells.size() != static_cast<std::size_t>(picture.columns) * static_cast<std::size_t>(picture.rows)) {
        error = "the board to draw has no cells";
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        error = SDL_GetError();
        return nullptr;
    }
    for (int y = 0; y < kHeight; ++y) {
        SDL_Rect row { 0, y, kWidth, 1 };
        SDL_FillRect(s, &row, Rgb(s, Mix(kBackTop, kBackBottom, static_cast<float>(y) / kHeight)));
    }

    Blit(s, picture.logoFile, { 190, 40, 700, 250 });
    Line(s, fonts, picture.title, 320, 44, kWidth - 120);

    // The board as square as the picture allows, under the name.
    const int side = std::min(840 / picture.columns, 840 / picture.rows);
    // Whole-pixel cells: 7 columns by 9 rows give min(120, 93) = 93, a board of 651x837.
    const int boardW = side * picture.columns;
    const int boardH = side * picture.rows;
    const SDL_Rect board { (kWidth - boardW) / 2, 380, boardW, boardH };
    SDL_Rect frame { board.x - 16, board.y - 16, board.w + 32, board.h + 32 };
    SDL_FillRect(s, &frame, Rgb(s, kBoardFill));
    for (int r = 0; r < picture.rows; ++r)
        for (int c = 0; c < picture.columns; ++c) {
            // Two pixels off each side leave a gap of four between neighbours, where the board
            // fill shows.
            const SDL_Rect cell { board.x + c * side + 2, board.y + r * side + 2, side - 4, side - 4 };
            const std::string& file = picture.cells[static_cast<std::size_t>(r * picture.columns + c)];
            if (file.empty())
                SDL_FillRect(s, &cell, Rgb(s, kCellFill));
            else
                Blit(s, file, cell);
        }

    Line(s, fonts, picture.caption, board.y + boardH + 75, 72, kWidth - 100);
    return s;
}

} // namespace SdlSharePicture
