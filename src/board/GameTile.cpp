/*
 * Drives one board tile: its sprite, its tint, a bounce and the float that ends with its return to
 * the pool. Sprites are looked up in the shared tile table by kind, so a redraw needs only the
 * stored m_tile_type. The two animations are routines that advance once per frame by elapsed time,
 * and RemoveTile is the point where tile state is reset before GameTileManager takes the tile
 * back.
 */
#include "board/GameTile.h"

#include "board/GameTileManager.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "record/DataManager.h"
#include "tables/TableManager.h"

namespace {
const Sprite* SpriteOf(TILE_TYPE type) { return TableManager::Instance().tileSet.GetSprite(type); }
} // namespace

void GameTile::SetTileSprite(TILE_TYPE type)
{
    m_tile_type = type;
    ChangeTile(static_cast<TILE_SET>(DataManager::Instance().m_tile_set));
}

// The argument does not affect the lookup: the sprite is fetched anew from the table for the
// stored kind.
void GameTile::ChangeTile(TILE_SET /*tileSet*/)
{
    if (img_tile)
        img_tile->sprite = SpriteOf(m_tile_type);
}

void GameTile::ChangeTile(bool isRemoveAble, TILE_TYPE type)
{
    if (img_tile)
        img_tile->sprite = SpriteOf(isRemoveAble ? type : m_tile_type);
}

void GameTile::SetTileColor(Color color)
{
    if (img_tile)
        img_tile->color = color;
}

void GameTile::SetTileAlpha(float alpha) { SetTileColor(Color { 1.0f, 1.0f, 1.0f, alpha }); }

void GameTile::RemoveTile()
{
    // A bounce still running would write localScale again after the reset below.
    StopRoutine(m_routine_scale);
    GetNode()->localScale = Vector3::One();
    SetTileColor(Color::White());
    if (GameTileManager* pool = GameTileManager::Instance())
        pool->Push(this);
}

void GameTile::RemoveTileByLineClear() { StartRoutine(ShowEffectRemoveLine()); }

void GameTile::SetScaleUpDown()
{
    // Only one bounce may write the scale; a second call starts again from scale 1.
    StopRoutine(m_routine_scale);
    m_routine_scale = StartRoutine(ActionScaleUpDown());
}

Routine GameTile::ShowEffectRemoveLine()
{
    Node* node = GetNode();
    float t = 0.0f;
    const Vector3 start = node->localPosition + Vector3 { 0.0f, kRemoveRise, 0.0f };
    const Vector3 end = start + Vector3 { 0.0f, kRemoveRise, 0.0f };
    for (;;) {
        if (t >= 1.0f) {
            // Returning the tile parks it under the hidden pool container,
            // which stops this routine; it ends here either way.
            RemoveTile();
            co_return;
        }
        t += kRemoveRate * Time::DeltaTime();
        const float u = Mathf::Clamp01(t);
        node->localPosition = start + (end - start) * u;
        // Scaled so the fade joins without a step: u = 0.5 gives alpha 1, 0.75 gives 0.5 and 1
        // gives 0.
        if (t >= 0.5f)
            SetTileAlpha((1.0f - u) * 2.0f);
        co_await NextFrame {};
    }
}

Routine GameTile::ActionScaleUpDown()
{
    Node* node = GetNode();
    float t = 0.0f;
    while (t < 1.0f) {
        // At 10 per second a half takes 0.1 seconds; the clamp makes a long frame end exactly at
        // 1.5.
        t += kBounceRate * Time::DeltaTime();
        const float s = 1.0f + kBounceScale * Mathf::Clamp01(t);
        node->localScale = Vector3 { s, s, 1.0f };
        co_await NextFrame {};
    }
    t = 0.0f;
    while (t < 1.0f) {
        t += kBounceRate * Time::DeltaTime();
        const float s = 1.0f + kBounceScale - kBounceScale * Mathf::Clamp01(t);
        node->localScale = Vector3 { s, s, 1.0f };
        co_await NextFrame {};
    }
}
