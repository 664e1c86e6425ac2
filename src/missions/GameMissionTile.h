#pragma once

#include "missions/BezierManager.h"
#include "platform/engine/Component.h"
#include "tables/TableRecords.h"

#include <vector>

class Image;
class Node;
class Text;
struct Sprite;

// A mission reward token: a gold coin or a score star flying to its counter,
// or a multiplier lying on a board cell until its line is removed. Pooled by
// GameMissionTileManager.
class GameMissionTile : public Component {
public:
    // Set in the template.
    Node* obj_score = nullptr;
    Node* obj_gold = nullptr;
    Node* obj_mutiple = nullptr;
    Text* m_text_mission_score = nullptr;
    Text* m_text_mission_gold = nullptr;
    Image* m_img_mutiple = nullptr;
    // Multiplier pictures: value v uses element v - 2.
    std::vector<const Sprite*> m_array_mission;

    MISSION_TYPE missin_type = MISSION_TYPE::GOLD;
    int value = 0;

    // Shows the face of the type with its value.
    void SetData(MISSION_TYPE type, int value);

    // Kept by the token manager: the curve its flights use (one flight at a
    // time), the running flight and grow-and-fly, the cell a multiplier token
    // belongs to, and whether the token is in the pool.
    BezierCurve m_curve;
    RoutineHandle m_routine_flight;
    RoutineHandle m_routine_grow;
    TableTile m_cell;
    bool m_in_pool = false;
};
