#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "record/GameMissionData.h"
#include "tables/TableRecords.h"

#include <functional>
#include <vector>

class GameMissionTileManager;
class Image;
class Node;
class Text;
struct Sprite;

// The mission panel: shows the running mission's progress and reward,
// checks the mission after every placement and pays it through a token.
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

    // Set by the game controller: the occupied cells of the puzzle engine
    // after the placement's lines were removed from its grid. A multiplier
    // mission waits while it is unset.
    std::function<const std::vector<TableTile>&()> action_get_located_tiles;

    // Initialises the token manager and listens to the controller's
    // lines-removed event (raised once per placement); null listens to
    // nothing.
    void Init(EventInteger* event_remove_line);
    void SetMissionData();
    void LoadSavedData();
    void CallBackRemoveLineCount(int line_count);
    void CheckMissionSuccess();
    void SetTextMissionCondition();
    void SetMissionReward();

private:
    Subscription m_remove_line;
};
