/*
 * Forwards the game's requests to the game-services client and keeps the little state that spans
 * its delayed answers. Screens and cloud requests pass through SignInFirst, which parks them in
 * `delegateLogin` until CallbackLogin runs them. Saving and loading share one path: a flag records
 * the wish, OpenSavedGame opens the snapshot, and OnSavedGameOpened acts on the flag. Answers
 * arrive through Pump, so a pump component must exist for any of this to finish.
 */
#include "services/GameServiceManager.h"

#include "platform/engine/Engine.h"
#include "services/GameServicesPump.h"
#include "services/IGameServicesClient.h"
#include "services/SDKSettings.h"
#include "services/ServiceClients.h"

IGameServicesClient& GameServiceManager::Client() const { return ServiceClients::Instance().GameServices(); }

void GameServiceManager::Init()
{
    const GameServicesConfiguration configuration;
    IGameServicesClient& client = Client();
    client.SetDebugLog(SDKSettings::Fetch().isEnableLog());
    client.Initialize(configuration);
    client.Activate();
    EnsurePump();
}

// Does nothing while a pump exists, so repeated calls add no second one. Without an engine it
// leaves `m_pump` null, and the next Login tries again.
void GameServiceManager::EnsurePump()
{
    if (m_pump)
        return;
    Engine* engine = Engine::Current();
    if (!engine)
        return;
    Node* node = Node::Create("GameServices", engine->PersistentRoot());
    m_pump = node->AddComponent<GameServicesPump>();
}

void GameServiceManager::Pump() { Client().Pump(); }

void GameServiceManager::PumpDestroyed(const GameServicesPump* pump)
{
    // The comparison keeps a pump that is no longer the current one from clearing the pointer to
    // its successor.
    if (m_pump == pump)
        m_pump = nullptr;
}

bool GameServiceManager::IsLogin() const { return Client().IsAuthenticated(); }

void GameServiceManager::Login()
{
    EnsurePump();
    Client().Authenticate([this](bool success) { CallbackLogin(success); });
}

// Listeners of `eventLogin` hear the result before the parked request runs. A failed sign-in uses
// up the continuation too, so the request does not run at some later sign-in.
void GameServiceManager::CallbackLogin(bool success)
{
    eventLogin.Invoke(success);
    // Taken out before it runs, so a continuation that asks for another
    // sign-in keeps its own new continuation.
    DelegateLogin continuation = std::exchange(delegateLogin, nullptr);
    if (continuation)
        continuation(success);
}

void GameServiceManager::Logout()
{
    Client().SignOut();
    eventLogin.Invoke(false);
    m_saveGamemeteData.reset();
}

// True means the request was parked and the caller must stop. After a successful sign-in the same
// method runs from its start, finds IsLogin true, gets false here and carries on.
bool GameServiceManager::SignInFirst(void (GameServiceManager::*request)())
{
    if (IsLogin())
        return false;
    delegateLogin = [this, request](bool isSuccess) {
        if (isSuccess)
            (this->*request)();
    };
    Login();
    return true;
}

void GameServiceManager::ShowLeaderBoard()
{
    if (!SignInFirst(&GameServiceManager::ShowLeaderBoard))
        Client().ShowLeaderboardUI();
}

void GameServiceManager::ShowAchievement()
{
    if (!SignInFirst(&GameServiceManager::ShowAchievement))
        Client().ShowAchievementsUI();
}

void GameServiceManager::AddLeaderboardPoint(const std::string& id, long long value)
{
    if (IsLogin())
        Client().ReportScore(id, value, [](bool) {});
}

void GameServiceManager::AddAchievement(const std::string& id, int step)
{
    if (IsLogin())
        Client().IncrementAchievement(id, step, [](bool) {});
}

void GameServiceManager::UnLockAchievement(const std::string& id)
{
    if (IsLogin())
        Client().ReportProgress(id, 100.0, [](bool) {});
}

void GameServiceManager::SaveGame()
{
    // While a snapshot is being opened, further saves and loads are dropped, not queued, so a load
    // asked for during a save's opening never happens.
    if (SignInFirst(&GameServiceManager::SaveGame) || m_isCallInitSaveCloud)
        return;
    m_isSaveData = true;
    OpenSavedGame();
}

void GameServiceManager::LoadGame()
{
    if (SignInFirst(&GameServiceManager::LoadGame) || m_isCallInitSaveCloud)
        return;
    m_isLoadData = true;
    OpenSavedGame();
}

void GameServiceManager::OpenSavedGame()
{
    m_isCallInitSaveCloud = true;
    Client().OpenWithAutomaticConflictResolution(SNAPSHOT_NAME, DataSource::ReadCacheOrNetwork,
        ConflictResolutionStrategy::UseLongestPlaytime,
        [this](SavedGameRequestStatus status, const SavedGameMetadata& metadata) { OnSavedGameOpened(status, metadata); });
}

void GameServiceManager::OnSavedGameOpened(SavedGameRequestStatus status, const SavedGameMetadata& metadata)
{
    if (status == SavedGameRequestStatus::Success) {
        // Stored before the two calls below, since both dereference it.
        m_saveGamemeteData = metadata;
        if (m_isSaveData)
            UpdateGameData();
        if (m_isLoadData)
            LoadGameData();
    }
    // Cleared after a failed opening as well; otherwise every later SaveGame and LoadGame would
    // return early.
    m_isCallInitSaveCloud = false;
    m_isSaveData = false;
    m_isLoadData = false;
}

void GameServiceManager::UpdateGameData()
{
    SavedGameMetadataUpdate update;
    // The client changes only what is flagged, so the description needs this flag and the played
    // time stays as it was.
    update.isDescriptionUpdated = true;
    update.updatedDescription = "savefile";
    Client().CommitUpdate(*m_saveGamemeteData, update, GetBytesToSavedData(),
        [](SavedGameRequestStatus, const SavedGameMetadata&) {});
}

void GameServiceManager::LoadGameData()
{
    Client().ReadBinaryData(*m_saveGamemeteData, [](SavedGameRequestStatus, const SavedGameBytes&) {});
}

void GameServiceManager::ShowSelectUI()
{
    // Lists at most five snapshots, without the create option but with delete.
    Client().ShowSelectSavedGameUI("Select saved game", 5, false, true, [](SelectUIStatus, const SavedGameMetadata&) {});
}

void GameServiceManager::SaveGameDataInEditor() { Log::Info("저장 성공"); }

void GameServiceManager::LoadGameDataInEditor() { Log::Info("게임 로드 성공"); }
