#pragma once

#include "services/IGameServicesClient.h"
#include "services/LocalGameServicesConsole.h"
#include "services/LocalGameServicesStore.h"
#include "services/LocalSchedule.h"

#include <memory>
#include <set>

class LocalGameServicesScreen;

// The game-services client of the desktop build. The sign-in answers after
// a short delay (refused when so configured); the leaderboard, the eight
// achievements and the snapshots live in the data folder; the screens are
// drawn over the game. Every answer comes from Pump, on a later frame.
class LocalGameServicesClient : public IGameServicesClient {
public:
    LocalGameServicesClient();
    ~LocalGameServicesClient() override;

    void SetDebugLog(bool enabled) override { m_debugLog = enabled; }
    void Initialize(const GameServicesConfiguration& configuration) override;
    void Activate() override {}
    void Authenticate(Answer answer) override;
    bool IsAuthenticated() const override { return m_authenticated; }
    void SignOut() override;
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;
    void ReportScore(const std::string& leaderboardId, long long score, Answer answer) override;
    void IncrementAchievement(const std::string& achievementId, int steps, Answer answer) override;
    void ReportProgress(const std::string& achievementId, double percent, Answer answer) override;
    void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
        ConflictResolutionStrategy strategy, SnapshotAnswer answer) override;
    void CommitUpdate(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update, SavedGameBytes bytes,
        SnapshotAnswer answer) override;
    void ReadBinaryData(const SavedGameMetadata& metadata, BytesAnswer answer) override;
    void ShowSelectSavedGameUI(const std::string& title, unsigned maxDisplayed, bool showCreate, bool showDelete,
        SelectAnswer answer) override;
    void Pump() override { m_schedule.Pump(); }

    const LocalGameServicesConsole& Console() const { return m_console; }
    const LocalGameServicesStore& Store() const { return m_store; }
    // The screen over the game, if one is open.
    LocalGameServicesScreen* OpenScreen() const { return m_screen; }
    void ScreenClosed(const LocalGameServicesScreen* screen);

private:
    void Reply(Answer answer, bool success);
    void DebugLog(const std::string& text) const;
    bool Ready(const char* operation) const;
    void Save();
    SavedGameMetadata MetadataOf(const std::string& name, bool isOpen) const;
    void ShowSnapshotChooser(const std::string& title, unsigned maxDisplayed, bool showDelete,
        std::shared_ptr<SelectAnswer> answer);
    void Present(LocalGameServicesScreen* screen);

    LocalGameServicesConsole m_console;
    LocalGameServicesStore m_store;
    LocalSchedule m_schedule;
    bool m_debugLog = false;
    bool m_initialized = false;
    bool m_authenticated = false;
    std::set<std::string> m_openSnapshots;
    LocalGameServicesScreen* m_screen = nullptr;
};
