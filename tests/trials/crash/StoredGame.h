#pragma once

#include "record/GameState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a data folder's preference store holds about the player and the
// game in progress, read as the game itself reads it at start-up (the
// record's loader on a copy in memory, so the folder is not written).
struct StoredGame {
    GAME_STATE state = GAME_STATE::NONE;
    int putCount = 0;
    long long score = 0;
    long long bestScore = 0;
    int gold = 0;
    std::uint64_t board = 0;           // the saved board, bit 8x + y per cell
    std::array<int, 3> slots {};       // block ids, 0 for an empty slot
    int missionTokens = 0;
    // What the loader complained about, and what does not agree with
    // itself: a full line left on the board, a token on an empty cell, a
    // game in play without three waiting blocks or with none that fits.
    std::vector<std::string> problems;

    bool InPlay() const { return state == GAME_STATE::PLAY_GAME_FIRST || state == GAME_STATE::PLAY_GAME_SECOND; }
    std::string Describe() const;
};

namespace StoredGameReader {

// "ok" when SQLite finds the database sound, else its answer.
std::string IntegrityCheck(const std::string& databasePath);

// Reads the store with the shipped tables found under the asset roots;
// nothing when the database cannot be read at all (the reason in `error`).
std::optional<StoredGame> Read(const std::string& databasePath, const std::vector<std::string>& assetRoots,
    std::string& error);

// The checks of a loaded record; public so tests can hand it made-up data.
void CheckConsistency(StoredGame& game);

const char* StateName(GAME_STATE state);

} // namespace StoredGameReader
