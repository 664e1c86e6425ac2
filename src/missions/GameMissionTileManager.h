#pragma once

#include "platform/base/Math.h"
#include "platform/engine/Component.h"
#include "record/GameMissionData.h"
#include "tables/MissionData.h"
#include "tables/TableRecords.h"

#include <functional>
#include <vector>

class BezierManager;
class GameMissionTile;
class Node;

// Owns the mission reward tokens: their pool, the token lying on each board
// cell, their flights and bounces. What a token pays is the turn's business
// (GameTurn); these are the views, and the counters on screen rise when a
// gold or score token arrives.
// m_trans_tiles' frame is the board frame: cell (x, y) at (x * tileSize,
// y * tileSize); the start and target nodes' local positions are read as
// positions in that frame.
class GameMissionTileManager : public Component {
public:
    static constexpr int kGrowTokens = 10;
    // What a collected gold or score token pays, whatever its mission shows.
    static constexpr int kGoldPaid = MissionData::GOLD_PAID;
    static constexpr long long kScorePaid = MissionData::SCORE_PAID;
    // A token flies onto its cell in 1 second; gold and score tokens grow
    // for 0.3 seconds, then fly and shrink back for 0.7 seconds.
    static constexpr float kCellFlightSpeed = 1.0f;
    static constexpr float kGrowRate = 10.0f / 3.0f;
    static constexpr float kCounterFlightSpeed = 10.0f / 7.0f;
    // The flight curves bow towards this x of the board frame.
    static constexpr float kCurveSideX = 650.0f;

    // Set in the scene.
    Node* m_trans_start_effect = nullptr;
    Node* m_trans_score = nullptr;
    Node* m_trans_gold = nullptr;
    Node* m_trans_tiles = nullptr;
    Node* m_trans_hide = nullptr;
    BezierManager* bezierManager = nullptr;

    std::vector<GameMissionTile*> m_stack_mission_tiles;
    // [x][y]: the token lying on (or flying to) each cell, or null.
    std::vector<std::vector<GameMissionTile*>> m_array_mission_tiles;
    int tileSize = 78;
    RoutineHandle m_routine_scale;
    // Told when a multiplier token has landed on cell (x, y).
    std::function<void(int x, int y)> m_action_tile_put_map;

    void Init();
    void Create();
    void Push(GameMissionTile* mission_tile);
    GameMissionTile* Pop();
    void SetMissionTilePutMap(std::function<void(int x, int y)> callback);
    void LoadSavedData();

    void CreateGoldMissionTile(const GameMissionData& mission_data);
    void CreateScoreMissionTile(const GameMissionData& mission_data);
    // A multiplier token for the cell the turn chose: it belongs to the cell
    // at once and flies there.
    void CreateMutipleMissionTile(const TableTile& cell, const GameMissionData& mission_data);

    // Takes the token off a cell: shown as collected by its type when
    // isGetValue, back to the pool otherwise; the saved cell is cleared.
    // Nothing happens for an empty cell.
    void RemoveTileMap(bool isGetValue, int x, int y);
    void RemoveGoldTile(GameMissionTile* mission_tile);
    void RemoveScoreTile(GameMissionTile* mission_tile);
    void RemoveMultipleTile(GameMissionTile* mission_tile);
    void ResetMissionTile(bool isDataRest);
    int GetMissionTileCount() const;
    GameMissionTile* GetMissionTile(int x, int y) const;

    void MoveMissinTile(GameMissionTile* goldTile, Vector3 vec_target, float speed, std::function<void()> onComplete);
    Routine MoveScaleUpDown(GameMissionTile* mission_tile, Vector3 to, std::function<void()> onComplete);
    void SetScaleUpDown(Node* target);
    Routine ActionScaleUpDown(Node* target);

private:
    bool IsCell(int x, int y) const;
    Vector3 LocalPositionOf(const Node* node) const;
    GameMissionTile* PopAtStart(const GameMissionData& mission_data);
    void LandOnCell(GameMissionTile* mission_tile);

    Node* m_scale_target = nullptr; // the node the bounce in m_routine_scale moves
    int m_maxX = 0;
    int m_maxY = 0;
};
