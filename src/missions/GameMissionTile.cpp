/*
 * Stores a token's type and value and shows the one face that matches, skipping parts the template
 * left null; GameMissionTileManager later reads the type to choose how the token is collected.
 */
#include "missions/GameMissionTile.h"

#include "platform/base/Log.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "ui/NumberFormat.h"

void GameMissionTile::SetData(MISSION_TYPE type, int newValue)
{
    missin_type = type;
    value = newValue;
    if (obj_score)
        obj_score->SetActive(type == MISSION_TYPE::SCORE);
    if (obj_gold)
        obj_gold->SetActive(type == MISSION_TYPE::GOLD);
    if (obj_mutiple)
        obj_mutiple->SetActive(type == MISSION_TYPE::MULTIPLE);
    switch (type) {
    case MISSION_TYPE::MULTIPLE: {
        if (!m_img_mutiple)
            break;
        // Multiplier 2 shows element 0 and multiplier 4 element 2. The wider type keeps the
        // subtraction from overflowing for an extreme int.
        const long long picture = static_cast<long long>(newValue) - 2;
        if (picture < 0 || picture >= static_cast<long long>(m_array_mission.size())) {
            Log::Error("GameMissionTile: no picture for multiplier " + std::to_string(newValue));
            // Tokens are reused, so the picture from an earlier use must not stay visible.
            m_img_mutiple->sprite = nullptr;
            break;
        }
        m_img_mutiple->sprite = m_array_mission[static_cast<std::size_t>(picture)];
        break;
    }
    case MISSION_TYPE::SCORE:
        if (m_text_mission_score)
            m_text_mission_score->SetText(NumberFormat::Grouped(newValue));
        break;
    case MISSION_TYPE::GOLD:
        if (m_text_mission_gold)
            m_text_mission_gold->SetText(NumberFormat::Grouped(newValue));
        break;
    }
}
