#pragma once

#include "services/GameServicesTypes.h"

#include <functional>
#include <string>

// The game-services client, by the roles the game uses. Every answer is
// delivered later, on the main thread, from Pump.
class IGameServicesClient {
public:
    using Answer = std::function<void(bool success)>;
    using SnapshotAnswer = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using BytesAnswer = std::function<void(SavedGameRequestStatus, const SavedGameBytes&)>;
    using SelectAnswer = std::function<void(SelectUIStatus, const SavedGameMetadata&)>;

    virtual ~IGameServicesClient() = default;

    // Switches the client's own debug lines.
    virtual void SetDebugLog(bool enabled) = 0;
    // Prepares the client with a configuration; called once before anything else.
    virtual void Initialize(const GameServicesConfiguration& configuration) = 0;
    // Makes the client the active social platform of the application.
    virtual void Activate() = 0;
    // Signs the local player in; the answer says whether that worked.
    virtual void Authenticate(Answer answer) = 0;
    // Whether the local player is signed in right now.
    virtual bool IsAuthenticated() const = 0;
    // Signs the local player out at once.
    virtual void SignOut() = 0;
    // Shows the client's own leaderboards screen over the game.
    virtual void ShowLeaderboardUI() = 0;
    // Shows the client's own achievements screen over the game.
    virtual void ShowAchievementsUI() = 0;
    // Reports a score to a leaderboard.
    virtual void ReportScore(const std::string& leaderboardId, long long score, Answer answer) = 0;
    // Adds steps to an incremental achievement.
    virtual void IncrementAchievement(const std::string& achievementId, int steps, Answer answer) = 0;
    // Reports an achievement's progress in percent; 100 unlocks it.
    virtual void ReportProgress(const std::string& achievementId, double percent, Answer answer) = 0;
    // Opens (creating when missing) a cloud snapshot by file name.
    virtual void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
        ConflictResolutionStrategy strategy, SnapshotAnswer answer) = 0;
    // Writes an opened snapshot's bytes and metadata changes, closing it.
    virtual void CommitUpdate(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
        SavedGameBytes bytes, SnapshotAnswer answer) = 0;
    // Reads an opened snapshot's bytes.
    virtual void ReadBinaryData(const SavedGameMetadata& metadata, BytesAnswer answer) = 0;
    // Shows the client's snapshot chooser; the answer names the chosen one.
    virtual void ShowSelectSavedGameUI(const std::string& title, unsigned maxDisplayed, bool showCreate,
        bool showDelete, SelectAnswer answer) = 0;
    // Delivers the answers that are due; called once per frame.
    virtual void Pump() = 0;
};
