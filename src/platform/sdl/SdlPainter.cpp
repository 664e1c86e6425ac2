/*
 * Turns a draw list into SDL renderer calls, in list order, so later items cover earlier ones.
 * Paint draws the whole list, while PaintRegion draws just the items whose rectangles, as Bounds
 * measures them, touch a region. Bounds and DrawImage both place a picture through PlaceImage,
 * which keeps the measured area in step with the drawn one. Texts are passed on to the text
 * renderer, and textures come from the sprite store.
 */
#include "platform/sdl/SdlPainter.h"

#include "platform/base/Sprite.h"
#include "platform/engine/Image.h"
#include "platform/sdl/SdlCamera.h"
#include "platform/sdl/SdlSpriteTextures.h"
#include "platform/sdl/SdlTextRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {

// Clamped first, as a value outside 0 to 1 would not fit the byte. 0.5 gives 127.5, rounded to
// 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void Copy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, SDL_RendererFlip flip)
{
    if (dst.w <= 0.0f || dst.h <= 0.0f)
        return;
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(r, t, src, &dst);
    else
        SDL_RenderCopyExF(r, t, src, &dst, 0.0, nullptr, flip);
}

// Nine pieces: corners unscaled (border pixels of the sprite map to border
// units on screen), edges stretched along one axis, the centre along both.
void DrawSliced(SDL_Renderer* r, SDL_Texture* t, int texW, int texH, float border, const SDL_FRect& dst,
    float unitsToPixelsX, float unitsToPixelsY)
{
    // At most half the shorter side, so opposite corners cannot overlap in the texture: a border
    // of 8 on a 10 by 40 texture becomes 5, which leaves a middle column of no width.
    const int b = std::clamp(static_cast<int>(std::lround(border)), 0, std::min(texW, texH) / 2);
    if (b == 0) {
        SDL_RenderCopyF(r, t, nullptr, &dst);
        return;
    }
    // A rect smaller than its two corners shrinks the corners to fit.
    const float bx = std::min(static_cast<float>(b) * unitsToPixelsX, dst.w * 0.5f);
    const float by = std::min(static_cast<float>(b) * unitsToPixelsY, dst.h * 0.5f);
    // Four cuts per axis bound three pieces. With a texture 32 wide and b = 8 the cuts are 0, 8,
    // 24, 32. On a target at x = 100, 200 wide, with bx = 16, they fall at 100, 116, 284, 300.
    const int sx[4] = { 0, b, texW - b, texW };
    const int sy[4] = { 0, b, texH - b, texH };
    const float dx[4] = { dst.x, dst.x + bx, dst.x + dst.w - bx, dst.x + dst.w };
    const float dy[4] = { dst.y, dst.y + by, dst.y + dst.h - by, dst.y + dst.h };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src { sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row] };
            const SDL_FRect piece { dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row] };
            // The middle pieces are empty when the corners meet, in the texture or on screen.
            if (src.w > 0 && src.h > 0 && piece.w > 0.0f && piece.h > 0.0f)
                SDL_RenderCopyF(r, t, &src, &piece);
        }
    }
}

} // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, SdlSpriteTextures& sprites, SdlTextRenderer& texts)
    : m_renderer(renderer)
    , m_sprites(sprites)
    , m_texts(texts)
{
}

// The count of drawn pictures starts again here; PaintRegion adds to it without resetting.
void SdlPainter::Paint(const DrawList& list, const SdlCamera& camera)
{
    m_drawn = 0;
    for (const DrawItem& item : list.items) {
        if (item.image)
            DrawImage(item, camera);
        else if (item.text)
            m_texts.Draw(item, camera);
    }
}

// bounds[i] must belong to list.items[i]; items beyond the end of `bounds` are not drawn. An item
// that touches the region is drawn whole, as no clipping is set here. Empty bounds intersect
// nothing, so those items are skipped.
void SdlPainter::PaintRegion(const DrawList& list, const SdlCamera& camera, const std::vector<SDL_Rect>& bounds,
    const SDL_Rect& region)
{
    for (std::size_t i = 0; i < list.items.size() && i < bounds.size(); ++i) {
        if (!SDL_HasIntersection(&bounds[i], &region))
            continue;
        const DrawItem& item = list.items[i];
        if (item.image)
            DrawImage(item, camera);
        else if (item.text)
            m_texts.Draw(item, camera);
    }
}

// An empty rectangle means the item would draw nothing.
SDL_Rect SdlPainter::Bounds(const DrawItem& item, const SdlCamera& camera)
{
    SDL_FRect box {};
    if (item.image) {
        SDL_Texture* texture = nullptr;
        if (!PlaceImage(item, camera, box, texture))
            return {};
    } else if (item.text) {
        box = m_texts.Bounds(item, camera);
    }
    if (box.w <= 0.0f || box.h <= 0.0f)
        return {};
    // Whole pixels, and one more on every side for the filtering of a
    // picture drawn between pixels.
    const int x0 = static_cast<int>(std::floor(box.x)) - 1, y0 = static_cast<int>(std::floor(box.y)) - 1;
    // A box from 10.3 to 15.5 gives x0 = 9 and x1 = 17, so a width of 8.
    const int x1 = static_cast<int>(std::ceil(box.x + box.w)) + 1, y1 = static_cast<int>(std::ceil(box.y + box.h)) + 1;
    return { x0, y0, x1 - x0, y1 - y0 };
}

// Items with nothing to wait for count as ready: plain colour boxes, and pictures that are off
// screen or fully transparent.
bool SdlPainter::Ready(const DrawItem& item, const SdlCamera& camera) const
{
    if (item.text)
        return m_texts.Ready(item, camera);
    SDL_FRect dst {};
    return !item.image || !item.image->sprite || !ImageRect(item, camera, dst) || m_sprites.Tried(*item.image->sprite);
}

// Screen rectangle around the item's centre: with the centre at 400 and a size of 100 at scale 2,
// x is 300 and the width 200. False when nothing of it would show.
bool SdlPainter::ImageRect(const DrawItem& item, const SdlCamera& camera, SDL_FRect& dst)
{
    const float scale = camera.Scale();
    const Vector2 centre = camera.WorldToScreen(item.rect.center);
    dst = { centre.x - item.rect.size.x * scale * 0.5f, centre.y - item.rect.size.y * scale * 0.5f,
        item.rect.size.x * scale, item.rect.size.y * scale };
    if (dst.w <= 0.0f || dst.h <= 0.0f)
        return false;
    if (dst.x > static_cast<float>(camera.OutputWidth()) || dst.y > static_cast<float>(camera.OutputHeight())
        || dst.x + dst.w < 0.0f || dst.y + dst.h < 0.0f)
        return false;
    // Tested after rounding, as the renderer gets the byte: an alpha of 0.001 rounds to 0 and is
    // skipped.
    return Byte(item.color.a) != 0;
}

// True with a null texture means a plain colour box; false means nothing to draw.
bool SdlPainter::PlaceImage(const DrawItem& item, const SdlCamera& camera, SDL_FRect& dst, SDL_Texture*& texture)
{
    const Image& image = *item.image;
    if (!ImageRect(item, camera, dst))
        return false;
    texture = nullptr;
    if (!image.sprite)
        return true;
    texture = m_sprites.Get(*image.sprite);
    // A sprite without a texture is left out; returning true here would draw it as a solid box.
    if (!texture)
        return false;
    if (image.type == Image::Type::Filled) {
        // The sprite's size is just the starting value; the texture's own size replaces it, since
        // the fill is cut in texture pixels.
        int texW = image.sprite->width, texH = image.sprite->height;
        SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
        const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        const int srcW = static_cast<int>(std::lround(static_cast<float>(texW) * fill));
        if (srcW <= 0 || texW <= 0)
            return false;
        // Narrowed by the rounded source width, not by `fill`, so the picture keeps its
        // proportions. A fill of 0.3 on 64 pixels takes 19, and a target 128 wide becomes 38. The
        // left edge stays put.
        dst.w *= static_cast<float>(srcW) / static_cast<float>(texW);
    }
    return true;
}

void SdlPainter::DrawImage(const DrawItem& item, const SdlCamera& camera)
{
    SDL_FRect dst;
    SDL_Texture* texture = nullptr;
    if (!PlaceImage(item, camera, dst, texture))
        return;
    const Image& image = *item.image;
    const float scale = camera.Scale();
    const Uint8 r = Byte(item.color.r), g = Byte(item.color.g), b = Byte(item.color.b), a = Byte(item.color.a);
    if (!texture) {
        // Without blending, SDL would write the colour over the target and ignore its alpha.
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, r, g, b, a);
        SDL_RenderFillRectF(m_renderer, &dst);
        ++m_drawn;
        return;
    }
    // Colour and alpha stay set on the texture, so they are set again for each item that draws
    // with it.
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    // A negative scale mirrors the picture on that axis.
    const int flip = (item.scale.x < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (item.scale.y < 0.0f ? SDL_FLIP_VERTICAL : 0);
    int texW = image.sprite->width, texH = image.sprite->height;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);

    switch (image.type) {
    case Image::Type::Simple:
        Copy(m_renderer, texture, nullptr, dst, static_cast<SDL_RendererFlip>(flip));
        break;
    case Image::Type::Sliced:
        // The sign of the scale is dropped, as a corner's size must be positive.
        DrawSliced(m_renderer, texture, texW, texH, image.border, dst, scale * std::abs(item.scale.x),
            scale * std::abs(item.scale.y));
        break;
    case Image::Type::Filled: {
        // PlaceImage has narrowed dst to the filled part.
        const int srcW = static_cast<int>(std::lround(static_cast<float>(texW) * std::clamp(image.fillAmount, 0.0f, 1.0f)));
        // This must round as PlaceImage does, or the source would no longer match the narrowed
        // target.
        const SDL_Rect src { 0, 0, srcW, texH };
        Copy(m_renderer, texture, &src, dst, SDL_FLIP_NONE);
        break;
    }
    }
    ++m_drawn;
}
