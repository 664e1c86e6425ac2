#pragma once

#include "record/SlotCount.h"
#include "rules/MissionPayout.h"
#include "rules/RemoveLineData.h"
#include "rules/ScoreRules.h"
#include "tables/TableRecords.h"

#include <array>
#include <vector>

class DataManager;
class RandomStream;
class TableManager;
class VexoManager;

// One turn of the game on the rules and the record alone, with no scene:
// the placed block leaves its slot, full lines go, the mission counts and
// pays, tokens on the removed lines pay, the combo and the score follow, the
// empty slots are refilled and the game-over test runs. The game controller
// and the simulator both play their turns through it; the controller then
// shows what the results say.
//
// A turn has two halves because the game waits 0.1 s between them when
// lines go (the player may already drag the next block meanwhile): Place up
// to the mission check, Finish from the line removal on.
class GameTurn {
public:

    using MissionPayout = ::MissionPayout;

    struct Placement {
        int slot = -1;
        int x = 0;
        int y = 0;
        const std::vector<TableTile>* tiles = nullptr;
        RemoveLineList lines {}; // a copy: the engine's list is reused by every search
        int lineCount = 0;
        MissionPayout mission;
    };

    struct Outcome {
        ScoreRules::Score score;
        int combo = 0; // the running combo after this placement
        std::array<bool, SLOT_COUNT> fits {};
        bool anyFits = false;
    };

    GameTurn() = default;
    GameTurn(VexoManager& vexo, DataManager& record, const TableManager& tables, RandomStream& random)
    {
        Bind(vexo, record, tables, random);
    }
    void Bind(VexoManager& vexo, DataManager& record, const TableManager& tables, RandomStream& random);

    // The first half. The slot's block is on the grid already
    // (VexoManager::PutBlock); the slot is emptied through the engine, so its
    // callback tells the views.
    Placement Place(int slot, int x, int y);
    // The second half, for the placement Place answered.
    Outcome Finish(const Placement& placement);
    // Every empty slot gets a block (through the engine's callback), then
    // each slot is tested; also at the start of play and after a continue.
    void RefillAndTest(std::array<bool, SLOT_COUNT>& fits, bool& anyFits);

    // The mission check of a placement, on the occupied cells after its
    // lines went (a multiplier token never lands on a line the same
    // placement removed).
    MissionPayout CheckMission(const std::vector<TableTile>& located);
    // Takes the saved token off a removed cell and pays it: a multiplier
    // multiplies the pending multiplier, gold and score tokens pay their
    // amount. False when the cell holds no token.
    bool CollectToken(int x, int y);

private:
    // A finished or collected gold or score token's amount, to the record.
    void PayCounter(MISSION_TYPE type);

    VexoManager* m_vexo = nullptr;
    DataManager* m_record = nullptr;
    const TableManager* m_tables = nullptr;
    RandomStream* m_random = nullptr;
    // The cells a multiplier token may take, reused turn after turn.
    std::vector<TableTile> m_free_cells;
};
