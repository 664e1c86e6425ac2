#pragma once

#include "services/GameServicesTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What the local game-services client keeps for the player: the best
// scores of each leaderboard, the progress of each achievement and the
// cloud snapshots, in "game_services.json" in the data folder. Every change
// is written at once and atomically; without a data folder it lives in
// memory for the run.
class LocalGameServicesStore {
public:
    static constexpr const char* FILE_NAME = "game_services.json";
    static constexpr std::size_t TOP_SCORES = 10;

    struct Score {
        long long score = 0;
        std::int64_t time = 0; // unix seconds
    };
    struct Progress {
        long long steps = 0;
        bool unlocked = false;
        std::int64_t unlockedTime = 0;
    };
    struct Snapshot {
        std::string description;
        double playedSeconds = 0.0;
        std::int64_t modified = 0;
        SavedGameBytes bytes;
    };

    // Reads the file. A damaged file is set aside as "game_services.json.bad"
    // (nothing is lost) and the record starts empty.
    void Load();
    // Writes the whole record; false (logged) when it could not.
    bool Save() const;

    // Keeps the best TOP_SCORES scores, highest first; false when the score
    // did not make the list.
    bool AddScore(const std::string& leaderboardId, long long score, std::int64_t time);
    long long BestScore(const std::string& leaderboardId) const;

    std::map<std::string, std::vector<Score>> leaderboards;
    std::map<std::string, Progress> achievements;
    std::map<std::string, Snapshot> snapshots;

private:
    void SetAside(const std::string& reason);

    std::string m_path;
};
