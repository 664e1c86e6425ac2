/*
 * Drives the mission panel from the record: m_current_mission points at the record's own mission,
 * and the text and reward methods redraw from it. The lines-removed event refreshes only the
 * progress text, while a payout plays its sound, launches the token and then redraws everything.
 * While m_current_mission is null, the text and reward methods return without drawing.
 */
#include "missions/MissionManager.h"

#include "feedback/SoundManager.h"
#include "missions/GameMissionTileManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "record/DataManager.h"
#include "ui/NumberFormat.h"

#include <algorithm>
#include <cstdio>

void MissionManager::Init(EventInteger* event_remove_line)
{
    if (missionTileManager)
        missionTileManager->Init();
    // Keeping the subscription in m_remove_line means that destroying this object unsubscribes the
    // lambda, so the event cannot call through a stale this.
    if (event_remove_line)
        m_remove_line = event_remove_line->Subscribe([this](int line_count) { CallBackRemoveLineCount(line_count); });
    // The record already holds the running mission, so the panel shows it
    // from its first frame rather than once the game has been set up.
    if (DataManager::Instance().m_selected_mission.mission.line > 0)
        SetMissionData();
}

void MissionManager::SetMissionData()
{
    // A pointer, not a copy: counts the turn changes in the record show up at the next text
    // refresh without another call here.
    m_current_mission = &DataManager::Instance().m_selected_mission;
    SetMissionReward();
    SetTextMissionCondition();
}

void MissionManager::LoadSavedData()
{
    SetMissionData();
    if (missionTileManager)
        missionTileManager->LoadSavedData();
}

void MissionManager::CallBackRemoveLineCount(int /*line_count*/)
{
    // The turn has already counted the lines and paid a finished mission.
    SetTextMissionCondition();
}

void MissionManager::ShowPayout(const MissionPayout& payout)
{
    if (!payout.paid)
        return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffectSound(SOUND_EFFECT_TYPE::MISSION_COMPLETE);
    // The token is chosen from payout.mission, not m_current_mission, because the panel is about
    // to show whatever mission the record holds now.
    if (missionTileManager) {
        switch (payout.mission.mission.type) {
        case MISSION_TYPE::MULTIPLE:
            missionTileManager->CreateMutipleMissionTile(payout.cell, payout.mission);
            break;
        case MISSION_TYPE::SCORE:
            missionTileManager->CreateScoreMissionTile(payout.mission);
            break;
        case MISSION_TYPE::GOLD:
            missionTileManager->CreateGoldMissionTile(payout.mission);
            break;
        }
    }
    SetMissionData();
}

void MissionManager::SetTextMissionCondition()
{
    if (!m_text_mission_condition || !m_current_mission)
        return;
    // "{0} / {1}", written into a local buffer: the panel is redrawn after
    // every placement and should not touch the heap for it.
    char text[32];
    // Two ints of at most 11 characters, the 3-character separator and the terminator need 26
    // bytes, so nothing is cut; 3 of 10 gives "3 / 10", length 6. A negative result from snprintf
    // becomes an empty text.
    const int length = std::snprintf(text, sizeof(text), "%d / %d", m_current_mission->success_count,
        m_current_mission->mission.line);
    m_text_mission_condition->text.assign(text, static_cast<std::size_t>(std::max(length, 0)));
}

void MissionManager::SetMissionReward()
{
    if (!m_current_mission)
        return;
    const TableMission& mission = m_current_mission->mission;
    if (obj_score)
        obj_score->SetActive(mission.type == MISSION_TYPE::SCORE);
    if (obj_gold)
        obj_gold->SetActive(mission.type == MISSION_TYPE::GOLD);
    if (obj_mutiple)
        obj_mutiple->SetActive(mission.type == MISSION_TYPE::MULTIPLE);
    switch (mission.type) {
    case MISSION_TYPE::MULTIPLE: {
        if (!m_img_mutiple)
            break;
        // Reward 2 picks element 0 and reward 5 picks element 3, while reward 1 gives -1, which is
        // logged and clears the sprite.
        const long long picture = static_cast<long long>(mission.reward) - 2;
        const bool known = picture >= 0 && picture < static_cast<long long>(m_sprite_mutiples.size());
        if (!known)
            Log::Error("MissionManager: no picture for multiplier " + std::to_string(mission.reward));
        m_img_mutiple->sprite = known ? m_sprite_mutiples[static_cast<std::size_t>(picture)] : nullptr;
        break;
    }
    case MISSION_TYPE::SCORE:
        if (m_text_mission_score)
            m_text_mission_score->SetText(NumberFormat::Grouped(mission.reward));
        break;
    case MISSION_TYPE::GOLD:
        if (m_text_mission_gold)
            m_text_mission_gold->SetText(NumberFormat::Grouped(mission.reward));
        break;
    }
}
