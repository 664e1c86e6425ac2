#pragma once

#include "platform/base/Context.h"
#include "platform/base/Event.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "services/GameServicesTypes.h"

#include <functional>
#include <optional>
#include <string>

class IGameServicesClient;
class GameServicesPump;

// The game's door to the game-services client: sign-in and sign-out, the
// leaderboard and achievements screens, score and achievement reports and
// the cloud snapshot. A request that needs a signed-in player starts a
// sign-in and runs again when it succeeds; only the latest such request is
// remembered. Reports made while signed out are dropped.
class GameServiceManager {
public:
    using DelegateLogin = std::function<void(bool isSuccess)>;

    static constexpr const char* SNAPSHOT_NAME = "savedata";

    static GameServiceManager& Instance() { return Context::Current().Get<GameServiceManager>(); }

    // Configures the client with its defaults and the settings' log switch,
    // and makes it the active social platform.
    void Init();
    // Asked of the client every time; the manager keeps no flag of its own.
    bool IsLogin() const;
    void Login();
    // Signs out and announces it before returning.
    void Logout();
    void ShowLeaderBoard();
    void ShowAchievement();
    void AddLeaderboardPoint(const std::string& id, long long value);
    void AddAchievement(const std::string& id, int step);
    void UnLockAchievement(const std::string& id);
    void SaveGame();
    void LoadGame();
    void ShowSelectUI();
    void SetSaveGameMetaData(const SavedGameMetadata& metadata) { m_saveGamemeteData = metadata; }

    // The snapshot's payload. The game puts nothing into it yet.
    SavedGameBytes GetBytesToSavedData() const { return {}; }
    // A snapshot payload read back as a record written as JSON; none for
    // an empty payload, none (logged) for one of another shape.
    template <class T>
    static std::optional<T> GetSavedDataToBytes(const SavedGameBytes& bytes);

    // Development-time stand-ins that only say they worked.
    void SaveGameDataInEditor();
    void LoadGameDataInEditor();

    // Delivers the client's answers; the pump component calls it every frame.
    void Pump();
    void PumpDestroyed(const GameServicesPump* pump);

    DelegateLogin delegateLogin;
    Event<bool> eventLogin;
    std::optional<SavedGameMetadata> m_saveGamemeteData;
    bool m_isSaveData = false;
    bool m_isLoadData = false;
    bool m_isCallInitSaveCloud = false;

private:
    IGameServicesClient& Client() const;
    void EnsurePump();
    void CallbackLogin(bool success);
    // Runs `request` now when signed in, else after a sign-in that succeeds.
    bool SignInFirst(void (GameServiceManager::*request)());
    void OpenSavedGame();
    void OnSavedGameOpened(SavedGameRequestStatus status, const SavedGameMetadata& metadata);
    void UpdateGameData();
    void LoadGameData();

    GameServicesPump* m_pump = nullptr;
};

template <class T>
std::optional<T> GameServiceManager::GetSavedDataToBytes(const SavedGameBytes& bytes)
{
    if (bytes.empty())
        return std::nullopt;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::optional<Json> json = JsonUtil::Parse(text, &error);
    if (!json) {
        Log::Error("GameServices: the saved game is not readable: " + error);
        return std::nullopt;
    }
    try {
        return json->template get<T>();
    } catch (const Json::exception& e) {
        Log::Error(std::string("GameServices: the saved game holds another record: ") + e.what());
        return std::nullopt;
    }
}
