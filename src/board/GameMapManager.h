#pragma once

#include "platform/engine/Component.h"
#include "rules/RemoveLineData.h"
#include "tables/TableRecords.h"

#include <vector>

class EffectManager;
class GameMissionTileManager;
class GameTile;
class Node;

// The visible board: a grid of tile views mirroring the puzzle engine's
// occupancy grid. It decides nothing about the rules; the game controller
// and the guided first game tell it when a block lands, when lines go, what
// to preview during a drag, when to restore a saved board and when to clear
// the board for a continued game. In each case it keeps the saved board and
// the mission tiles in step with what is shown.
//
// Board frame: the tile of cell (x, y) sits at (x * tileSize, y * tileSize)
// in m_trans_map, row 0 at the bottom.
class GameMapManager : public Component {
public:
    // A restored board fades in, a board cleared for a continued game fades
    // out, each over one second.
    static constexpr float kFadeSeconds = 1.0f;

    // Set in the scene.
    EffectManager* effectManager = nullptr;
    GameMissionTileManager* missionTilemanager = nullptr;
    Node* m_trans_map = nullptr;
    Node* m_trans_removes = nullptr;

    // [x][y]: the tile shown in each cell, or null.
    std::vector<std::vector<GameTile*>> m_array_tiles;
    int m_maxX = 0;
    int m_maxY = 0;
    int tileSize = 78;
    // The lines currently previewed.
    RemoveLineList m_array_before_removeable_line {};

    void Init();
    // Lands a placed block: tile i goes to cell (x + array_tiles[i].x,
    // y + array_tiles[i].y). Both lists are in the block's cell order.
    void AddMapTile(std::vector<GameTile*>& list_blocktiles, const std::vector<TableTile>& array_tiles, int x, int y);
    void LoadSavedMap();
    Routine ShowMapAlpha();
    // The line preview while dragging: every tile already in the lines takes
    // the dragged block's colour. Null clears the preview.
    void EnableRemoveLine(const RemoveLineList* array_removeData, TILE_TYPE type);
    void ResetEnableRemoveLineAlpha();
    void RemoveLine(const RemoveLineList& array_removeData);
    Routine RelayGame();
    void ReSetMap(bool isDataRest);
    void CallBackUpDownTile(int x, int y);

    GameTile* GetTile(int x, int y) const;
    int TileCount() const;

private:
    bool IsCell(int x, int y) const { return x >= 0 && x < m_maxX && y >= 0 && y < m_maxY; }
    Vector3 CellPosition(int x, int y) const;
    void SetAllAlpha(float alpha);
    // Calls visit(x, y) for every cell of the line.
    template <class Visit>
    void ForEachCell(const RemoveLineData& line, Visit&& visit) const;
};
