#pragma once

#include "record/DataManager.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace RecordTestSupport {

// A small table store: blocks 1 ... 5 and four missions
// (1: 3 lines gold 10, 2: 4 lines score 1000, 3: 5 lines multiplier 2,
// 4: 2 lines gold 5).
void LoadTestTables();

// A new process as far as the record is concerned: the same preference
// store and tables, a new DataManager, Init.
DataManager& Restart();

// What is wrong with the game in progress in memory, or "" when it is well
// formed: an 8 x 8 board whose enabled cells name their own place and an
// existing tile kind, enabled slots holding catalogue blocks, missions that
// are rows of the table with counts within 0 ... line, and mission tiles that
// name their own place, have an existing kind and lie on board tiles.
std::string GameInProgressProblem(const DataManager& data);

// A copy of the five game-in-progress members (the record itself cannot be
// copied: its events are not).
struct GameInProgress {
    DataManager::MapTileArray board;
    DataManager::WaitBlockArray slots;
    std::vector<GameMissionData> missions;
    GameMissionData selected;
    DataManager::MissionTileArray missionTiles;

    static GameInProgress Of(const DataManager& data);
};

// The members that differ, or "".
std::string GameInProgressDifference(const GameInProgress& a, const GameInProgress& b);

// One run of the stored-data entry point: the bytes, split at zero bytes,
// become the five saved strings and the two score texts of a fresh store,
// then the raw stored values of the kStoredIntKeys integer keys (state,
// gold, combo, placements, language, music, effects, tile set, vibration; the first
// byte of each picks the SQLite type: 'i' integer, 'f' real, 'n' NULL, 'b'
// blob, else text).
// DataManager::Init must then give a well-formed game in progress and record
// whose saved form loads back equal and without complaint. Returns "" or the
// problem.
inline constexpr std::size_t kStoredIntKeys = 9;
std::string RunStoredDataInput(const std::uint8_t* data, std::size_t size);

} // namespace RecordTestSupport
