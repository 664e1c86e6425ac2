/*
 * Drives the GameServiceManager singleton against a fake client that records each call as text and
 * holds back its answers to sign-ins and snapshot opens until the test gives them. This lets a
 * test look at the state between a request and its answer. The fixture writes the login events
 * into the same list as the client calls, so one comparison covers both content and order. The
 * last two tests need no fake: one parses payload bytes, the other reads the log.
 */
#include "platform/base/Log.h"
#include "services/GameServiceManager.h"
#include "services/ServiceClients.h"

#include "ads/AdSettingsFolder.h"
#include "services/FakeGameServicesClient.h"

#include <gtest/gtest.h>

namespace {
// Metadata with nothing but a file name; the other fields keep their defaults.
SavedGameMetadata Named(const std::string& name)
{
    SavedGameMetadata metadata;
    metadata.filename = name;
    return metadata;
}
} // namespace

class GameServices : public testing::Test {
protected:
    void SetUp() override
    {
        // Must be written before Init, which passes the debug-log switch on to the client; true
        // here is what becomes "SetDebugLog on".
        settings.WriteSdkSettings(true);
        auto fake = std::make_unique<FakeGameServicesClient>();
        // The raw pointer is taken before the move. From then on ServiceClients owns the fake and
        // this pointer is only borrowed, so it is valid as long as no other client is installed.
        client = fake.get();
        ServiceClients::Instance().SetGameServices(std::move(fake));
        services().Init();
        // Events go into the client's own list, which is how tests can tell that a login was
        // announced before a screen was shown.
        logins = services().eventLogin.Subscribe([this](bool success) {
            client->calls.push_back(std::string("eventLogin ") + (success ? "true" : "false"));
        });
        // Removes the calls made by Init, so each test starts from an empty list.
        client->calls.clear();
    }
    static GameServiceManager& services() { return GameServiceManager::Instance(); }

    AdSettingsFolder settings;
    FakeGameServicesClient* client = nullptr;
    Subscription logins;
};

TEST_F(GameServices, InitHandsTheLogSwitchToTheClientAndMakesItActive)
{
    client->calls.clear();
    services().Init();
    // The order matters: the log switch is set before the client is initialised, and activation
    // comes last.
    EXPECT_EQ(client->calls, (std::vector<std::string> { "SetDebugLog on", "Initialize", "Activate" }));
}

TEST_F(GameServices, AScreenAskedForWhileSignedOutIsShownOnlyAfterASuccessfulSignIn)
{
    struct Case {
        bool achievements;
        bool success;
        std::vector<std::string> expected;
    };
    const Case cases[] {
        { false, true, { "Authenticate", "eventLogin true", "ShowLeaderboardUI" } },
        { false, false, { "Authenticate", "eventLogin false" } },
        { true, true, { "Authenticate", "eventLogin true", "ShowAchievementsUI" } },
        { true, false, { "Authenticate", "eventLogin false" } },
    };
    for (const Case& c : cases) {
        client->calls.clear();
        // Each case must start signed out. If the sign-in of an earlier case still held, the
        // screen would open at once and "Authenticate" would be missing.
        client->authenticated = false;
        if (c.achievements)
            services().ShowAchievement();
        else
            services().ShowLeaderBoard();
        client->AnswerSignIn(c.success);
        EXPECT_EQ(client->calls, c.expected);
        // delegateLogin holds the action that waits for the sign-in. It is emptied after a refusal
        // too, so a later sign-in does not open a screen from an abandoned request.
        EXPECT_FALSE(services().delegateLogin);
    }
}

TEST_F(GameServices, ANewerRequestDuringASignInReplacesTheOlderOneAndTheFirstAnswerRunsOnlyIt)
{
    services().ShowLeaderBoard();
    services().ShowAchievement();
    EXPECT_EQ(client->Count("Authenticate"), 2) << "each request asks for a sign-in";
    // There is one slot for the waiting action, and the achievements request has overwritten the
    // leaderboard one. The first answer runs and empties it; the second finds nothing to run and
    // only raises eventLogin, hence two events but one screen.
    client->AnswerSignIn(true);
    client->AnswerSignIn(true);
    EXPECT_EQ(client->Count("ShowAchievementsUI"), 1);
    EXPECT_EQ(client->Count("ShowLeaderboardUI"), 0);
    EXPECT_EQ(client->Count("eventLogin true"), 2);
}

TEST_F(GameServices, ASignedInPlayerGetsTheScreenAtOnce)
{
    client->authenticated = true;
    services().ShowLeaderBoard();
    EXPECT_EQ(client->calls, std::vector<std::string> { "ShowLeaderboardUI" });
}

TEST_F(GameServices, LogoutAnnouncesTheSignOutBeforeItReturns)
{
    client->authenticated = true;
    // Gives the manager a snapshot handle, so that the last check can show that Logout drops it.
    services().SetSaveGameMetaData(Named("savedata"));
    services().Logout();
    EXPECT_EQ(client->calls, (std::vector<std::string> { "SignOut", "eventLogin false" }));
    EXPECT_FALSE(services().IsLogin());
    EXPECT_FALSE(services().m_saveGamemeteData.has_value());
}

TEST_F(GameServices, ReportsReachTheClientOnlyWhileSignedInAndNeverStartASignIn)
{
    auto report = [] {
        // The score is larger than a 32-bit integer can hold, so narrowing anywhere on the way
        // would change the recorded text.
        services().AddLeaderboardPoint("board", 5000000000LL);
        services().AddAchievement("play", 1);
        services().UnLockAchievement("score");
    };
    report();
    // The list is completely empty: signed-out reports are dropped without even an "Authenticate".
    EXPECT_TRUE(client->calls.empty());
    client->authenticated = true;
    report();
    // Unlocking has no call of its own at the client; it is reported as progress of 100.
    EXPECT_EQ(client->calls, (std::vector<std::string> {
                                 "ReportScore board 5000000000", "IncrementAchievement play 1", "ReportProgress score 100" }));
}

TEST_F(GameServices, ASaveOpensTheSnapshotOnceAndCommitsAnEmptyPayloadDescribedAsSavefile)
{
    client->authenticated = true;
    services().SaveGame();
    services().SaveGame();
    services().LoadGame();
    // The first SaveGame starts the open. The second SaveGame and the LoadGame arrive before its
    // answer and must not start another.
    EXPECT_EQ(client->calls, std::vector<std::string> { "Open savedata cache-or-network longest-playtime" })
        << "nothing more while the open is under way";
    // Answers the open by hand. Two saves were asked for, but only one commit follows, and all
    // three flags are down again, so the next request can start.
    client->pendingOpens[0](SavedGameRequestStatus::Success, { "savedata", "", 0.0, 0, true });
    EXPECT_EQ(client->Count("Commit savedata"), 1);
    EXPECT_TRUE(client->lastUpdate.isDescriptionUpdated);
    EXPECT_EQ(client->lastUpdate.updatedDescription, "savefile");
    EXPECT_TRUE(client->lastBytes.empty());
    EXPECT_FALSE(services().m_isCallInitSaveCloud || services().m_isSaveData || services().m_isLoadData);

    services().LoadGame();
    // The load after the finished save opens the snapshot anew, which is why its answer is the
    // second entry; the read follows only when that open succeeds.
    client->pendingOpens[1](SavedGameRequestStatus::Success, { "savedata", "savefile", 0.0, 0, true });
    EXPECT_EQ(client->Count("Read savedata"), 1);
}

TEST_F(GameServices, ASnapshotThatFailsToOpenKeepsTheOldHandleAndClearsTheFlags)
{
    client->authenticated = true;
    services().SetSaveGameMetaData(Named("previous"));
    services().SaveGame();
    client->pendingOpens[0](SavedGameRequestStatus::TimeoutError, Named("savedata"));
    // The failed answer carries metadata named "savedata", which must not replace the handle
    // already held. Clearing the flags matters as well: with them still up, later saves would look
    // as if an open were under way.
    EXPECT_EQ(services().m_saveGamemeteData->filename, "previous");
    EXPECT_EQ(client->Count("Commit savedata"), 0);
    EXPECT_FALSE(services().m_isCallInitSaveCloud || services().m_isSaveData);
}

TEST_F(GameServices, ASaveWhileSignedOutSignsInFirstAndSavesOnSuccess)
{
    services().SaveGame();
    EXPECT_EQ(client->calls, std::vector<std::string> { "Authenticate" });
    // The save waits for the sign-in just as a screen does, and the successful answer starts the
    // snapshot open.
    client->AnswerSignIn(true);
    EXPECT_EQ(client->Count("Open savedata cache-or-network longest-playtime"), 1);
}

TEST_F(GameServices, TheChooserListsFiveSnapshotsWithDeleteButNoCreate)
{
    services().ShowSelectUI();
    // The client is signed out here, yet no "Authenticate" appears: the chooser is passed straight
    // to the client.
    EXPECT_EQ(client->calls, std::vector<std::string> { "Select Select saved game 5 delete" });
}

namespace {
struct SavedRecord {
    int best = 0;
};
// at throws when "best" is missing, which is how a well-formed payload of another shape ends up as
// no record.
void from_json(const Json& json, SavedRecord& record) { record.best = json.at("best").get<int>(); }
SavedGameBytes Bytes(const std::string& text) { return SavedGameBytes(text.begin(), text.end()); }
} // namespace

TEST(GameServiceSnapshot, PayloadBytesAreReadBackAsARecordOrAsNothing)
{
    EXPECT_FALSE(GameServiceManager::GetSavedDataToBytes<SavedRecord>({}).has_value());
    EXPECT_EQ(GameServiceManager::GetSavedDataToBytes<SavedRecord>(Bytes(R"({"best": 42})"))->best, 42);
    EXPECT_FALSE(GameServiceManager::GetSavedDataToBytes<SavedRecord>(Bytes(R"({"other": 1})")).has_value());
    EXPECT_FALSE(GameServiceManager::GetSavedDataToBytes<SavedRecord>(Bytes("\x01\x02garbage")).has_value());
    // Three payloads give no record but only two are logged: an empty payload counts as nothing
    // saved, while the missing field and the unparsable bytes are reported.
    EXPECT_EQ(Log::Count("GameServices: the saved game"), 2);
}

TEST(GameServiceEditor, TheDevelopmentStandInsOnlySayTheyWorked)
{
    GameServiceManager::Instance().SaveGameDataInEditor();
    GameServiceManager::Instance().LoadGameDataInEditor();
    EXPECT_TRUE(Log::Contains("저장 성공"));
    EXPECT_TRUE(Log::Contains("게임 로드 성공"));
}
