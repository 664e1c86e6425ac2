#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "record/GameMissionData.h"
#include "rules/MissionPayout.h"
#include "tables/TableRecords.h"

#include <vector>

class GameMissionTileManager;
class Image;
class Node;
class Text;
struct Sprite;

// The mission panel: shows the running mission's progress and reward, and
// shows a paid mission's token (the turn checks and pays the mission).
class MissionManager : public Component {
public:
    // Set in the scene.
    GameMissionTileManager* missionTileManager = nullptr;
    Node* obj_score = nullptr;
    Node* obj_gold = nullptr;
    Node* obj_mutiple = nullptr;
    Text* m_text_mission_condition = nullptr;
    Text* m_text_mission_score = nullptr;
    Text* m_text_mission_gold = nullptr;
    Image* m_img_mutiple = nullptr;
    // Multiplier pictures: value v uses element v - 2.
    std::vector<const Sprite*> m_sprite_mutiples;

    // The running mission: the record's own m_selected_mission.
    GameMissionData* m_current_mission = nullptr;

    // Initialises the token manager and listens to the controller's
    // lines-removed event (raised once per placement); null listens to
    // nothing.
    void Init(EventInteger* event_remove_line);
    void SetMissionData();
    void LoadSavedData();
    void CallBackRemoveLineCount(int line_count);
    // A paid mission's token and the next mission; nothing when none paid.
    void ShowPayout(const MissionPayout& payout);
    void SetTextMissionCondition();
    void SetMissionReward();

private:
    Subscription m_remove_line;
};
