/*
 * Runs GameServiceManager over the local client, which keeps scores, achievements and snapshots in
 * a JSON record in the data folder and shows its screens as nodes on the headless engine. The test
 * driver supplies time and frames: a sign-in is answered after about a second, and the client's
 * other answers wait for a later frame, so tests advance the driver before they look at results.
 * Some tests go through the manager, others call the client directly, and the store is also used
 * alone to check what was written. The settings and data folder must be in place before the
 * manager is initialised.
 */
#include "platform/base/Context.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/engine/Text.h"
#include "platform/headless/TestDriver.h"
#include "record/DataManager.h"
#include "services/GameServiceManager.h"
#include "services/LocalGameServicesClient.h"
#include "services/LocalGameServicesScreen.h"
#include "services/LocalGameServicesStore.h"
#include "services/LocalServiceOverrides.h"
#include "services/ServiceClients.h"

#include "ads/AdSettingsFolder.h"
#include "services/TempFolder.h"

#include <gtest/gtest.h>

// The game-services manager over the local client, with the shipped
// console (one leaderboard, eight achievements) and a data folder.
class LocalGameServices : public testing::Test {
protected:
    // This has to be the id of the leaderboard in the shipped console, because the client refuses
    // scores for ids it does not know.
    static constexpr const char* BOARD = "leaderboard_best_score";

    void SetUp() override
    {
        settings.WriteSdkSettings(false);
        Context::Current().SetDataFolder(data.Path().string());
    }
    // Kept out of SetUp so that a test can change the overrides first, or use the store without
    // starting the manager.
    void Start()
    {
        services().Init();
        logins = services().eventLogin.Subscribe([this](bool success) { results.push_back(success); });
    }
    void SignIn()
    {
        services().Login();
        // Just past the sign-in delay, which lies between 0.9 and 1.1 seconds. A test that needs
        // to stay signed out must not call this helper.
        driver.AdvanceSeconds(1.1f);
        ASSERT_TRUE(services().IsLogin());
    }
    static GameServiceManager& services() { return GameServiceManager::Instance(); }
    // The cast is valid only while the local client is the one installed; this fixture never
    // replaces it.
    LocalGameServicesClient& Client() { return static_cast<LocalGameServicesClient&>(ServiceClients::Instance().GameServices()); }
    // Reads the file from disk, not the client's memory. A record that cannot be parsed comes back
    // as a null Json, so the checks on it fail by value.
    Json StoredRecord() const
    {
        return JsonUtil::Parse(data.Read(LocalGameServicesStore::FILE_NAME)).value_or(Json());
    }
    std::string TextAt(const std::string& path) const { return driver.TextAt(path); }

    AdSettingsFolder settings;
    // Declared before the driver, so it is destroyed after it and the folder outlives the engine
    // that runs on top of it.
    TempFolder data { "bp_local_services" };
    TestDriver driver;
    Subscription logins;
    std::vector<bool> results;
};

TEST_F(LocalGameServices, TheSignInAnswersAfterItsDelayOnTheMainThread)
{
    Start();
    services().Login();
    // Still inside the delay, so neither the state nor the event may have changed. The further 0.2
    // seconds bring the total to 1.1 and the answer in.
    driver.AdvanceSeconds(0.9f);
    EXPECT_FALSE(services().IsLogin());
    EXPECT_TRUE(results.empty());
    driver.AdvanceSeconds(0.2f);
    EXPECT_TRUE(services().IsLogin());
    EXPECT_EQ(results, std::vector<bool> { true });
}

TEST_F(LocalGameServices, ARefusedSignInLeavesThePlayerSignedOutAndShowsNoScreen)
{
    LocalServiceOverrides::Instance().signInFails = true;
    Start();
    services().ShowLeaderBoard();
    // Well past the delay, so the missing screen is due to the refusal and not to an answer still
    // on its way.
    driver.AdvanceSeconds(2.0f);
    EXPECT_EQ(results, std::vector<bool> { false });
    EXPECT_FALSE(services().IsLogin());
    EXPECT_EQ(driver.Find(LocalGameServicesScreen::NODE_NAME), nullptr);
}

TEST_F(LocalGameServices, ScoresAndAchievementsAreKeptInTheDataFolderAcrossRuns)
{
    Start();
    SignIn();
    services().AddLeaderboardPoint(BOARD, 1234);
    services().AddLeaderboardPoint(BOARD, 98765);
    // Three of the ten steps this achievement needs, so it stays locked, while a single step is
    // enough for achievement_play_1 below.
    for (int i = 0; i < 3; ++i)
        services().AddAchievement("achievement_play_10", 1);
    services().AddAchievement("achievement_play_1", 1);
    services().UnLockAchievement("achievement_score_50k");
    driver.Step();

    const Json record = StoredRecord();
    // The higher score was added second but is stored first.
    EXPECT_EQ(record["leaderboards"][BOARD][0]["score"], 98765);
    EXPECT_EQ(record["leaderboards"][BOARD][1]["score"], 1234);
    EXPECT_EQ(record["achievements"]["achievement_play_10"]["steps"], 3);
    EXPECT_EQ(record["achievements"]["achievement_play_10"]["unlocked"], false);
    EXPECT_EQ(record["achievements"]["achievement_play_1"]["unlocked"], true);
    EXPECT_EQ(record["achievements"]["achievement_score_50k"]["unlocked"], true);
    // No temporary file may remain next to the record once it is saved.
    EXPECT_FALSE(data.Exists(std::string(LocalGameServicesStore::FILE_NAME) + ".tmp"));

    // A second client reading the same folder plays the part of the next run. Scores and steps
    // come back from the file; the sign-in does not.
    LocalGameServicesClient nextRun;
    nextRun.Initialize({});
    EXPECT_EQ(nextRun.Store().BestScore(BOARD), 98765);
    EXPECT_EQ(nextRun.Store().achievements.at("achievement_play_10").steps, 3);
    EXPECT_FALSE(nextRun.IsAuthenticated()) << "every run signs in anew";
}

TEST_F(LocalGameServices, TheClientAnswersEachReportByTheAchievementsKind)
{
    Start();
    SignIn();
    LocalGameServicesClient& client = Client();
    struct Case {
        const char* name;
        std::function<void(IGameServicesClient::Answer)> report;
        bool expected;
    };
    // Steps are accepted only for incremental achievements and only when there is at least one,
    // whereas progress in percent is accepted for both kinds. Unknown ids are answered with false.
    const Case cases[] {
        { "steps of an incremental one", [&](auto a) { client.IncrementAchievement("achievement_play_100", 250, a); }, true },
        { "steps of a plain one", [&](auto a) { client.IncrementAchievement("achievement_score_1m", 1, a); }, false },
        { "no steps", [&](auto a) { client.IncrementAchievement("achievement_play_10", 0, a); }, false },
        { "an unknown achievement", [&](auto a) { client.ReportProgress("achievement_nope", 100.0, a); }, false },
        { "an unknown leaderboard", [&](auto a) { client.ReportScore("board_nope", 1, a); }, false },
        { "half of a plain one", [&](auto a) { client.ReportProgress("achievement_score_5m", 50.0, a); }, true },
        { "half of an incremental one", [&](auto a) { client.ReportProgress("achievement_play_10", 50.0, a); }, true },
    };
    for (const Case& c : cases) {
        // The optional keeps "not answered yet" apart from an answer of false; a plain bool could
        // not show that the answer waits for the next frame.
        std::optional<bool> answer;
        c.report([&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer.has_value()) << c.name << ": answers come later";
        driver.Step();
        EXPECT_EQ(answer, c.expected) << c.name;
    }
    const auto& progress = client.Store().achievements;
    // 250 steps were reported against a total of 100. The surplus is cut off and reaching the
    // total unlocks the achievement.
    EXPECT_EQ(progress.at("achievement_play_100").steps, 100) << "capped at the total";
    EXPECT_TRUE(progress.at("achievement_play_100").unlocked);
    // Half progress on a plain achievement is accepted but does not unlock it. The store may hold
    // a locked entry or none at all; contains is tested first because at throws on a missing key.
    EXPECT_FALSE(progress.contains("achievement_score_5m") && progress.at("achievement_score_5m").unlocked);
    // 50 percent of an achievement with ten steps is stored as 5 steps.
    EXPECT_EQ(progress.at("achievement_play_10").steps, 5);
    EXPECT_TRUE(Log::Contains("\"achievement_nope\""));
}

TEST_F(LocalGameServices, TheLeaderboardKeepsTheTenBestScoresHighestFirst)
{
    // Thirteen scores go in out of order. The first ten fill the list, then 80 pushes out 1, 0 is
    // too low to enter and 100 pushes out 5.
    LocalGameServicesStore store;
    for (long long score : { 5, 50, 1, 70, 20, 90, 30, 60, 10, 40, 80, 0, 100 })
        store.AddScore(BOARD, score, 0);
    std::vector<long long> kept;
    for (const auto& entry : store.leaderboards.at(BOARD))
        kept.push_back(entry.score);
    EXPECT_EQ(kept, (std::vector<long long> { 100, 90, 80, 70, 60, 50, 40, 30, 20, 10 }));
}

TEST_F(LocalGameServices, ADamagedRecordIsSetAsideAndANewOneStarts)
{
    // Four kinds of damage: text that is not JSON, a score of the wrong type, an array where an
    // object belongs, and snapshot data that cannot be decoded. The last three parse as JSON, so
    // checking the syntax alone would let them through.
    const char* damaged[] {
        "{ not json",
        R"({"leaderboards": {"leaderboard_best_score": [{"score": "many"}]}})",
        R"({"achievements": []})",
        R"({"snapshots": {"savedata": {"data": "@@@"}}})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        data.Write(LocalGameServicesStore::FILE_NAME, text);
        LocalGameServicesStore store;
        store.Load();
        // Loading is all or nothing: no part of a damaged record is kept.
        EXPECT_TRUE(store.leaderboards.empty() && store.achievements.empty() && store.snapshots.empty());
        // The ".bad" file of the previous round is still there, so setting a record aside must
        // also replace an older one.
        EXPECT_EQ(data.Read(std::string(LocalGameServicesStore::FILE_NAME) + ".bad"), text) << "nothing is lost";
        EXPECT_FALSE(data.Exists(LocalGameServicesStore::FILE_NAME));
        store.AddScore(BOARD, 7, 0);
        // Saving creates a good record under the normal name; the next round overwrites it with
        // its own damaged text.
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(StoredRecord()["leaderboards"][BOARD][0]["score"], 7);
    }
}

TEST_F(LocalGameServices, TheAchievementsScreenAppearsAfterTheSignInItNeededAndCloses)
{
    Start();
    services().ShowAchievement();
    // The request has only started a sign-in so far; the screen must wait for the answer.
    EXPECT_EQ(driver.Find(LocalGameServicesScreen::NODE_NAME), nullptr);
    driver.AdvanceSeconds(1.1f);
    ASSERT_NE(driver.Find(LocalGameServicesScreen::NODE_NAME), nullptr);
    const std::string list = std::string(LocalGameServicesScreen::NODE_NAME) + "/Panel/List/";
    EXPECT_EQ(TextAt(std::string(LocalGameServicesScreen::NODE_NAME) + "/Panel/Subtitle"), "0 of 8 unlocked");
    EXPECT_EQ(TextAt(list + "Row0/Title"), "First game");
    // Incremental achievements show steps out of their total, plain ones a word such as "Locked".
    EXPECT_EQ(TextAt(list + "Row1/Value"), "0 / 10");
    EXPECT_EQ(TextAt(list + "Row7/Value"), "Locked");
    // The console has eight achievements, so Row7 is the last row.
    EXPECT_EQ(driver.Find(list + "Row8"), nullptr);

    ASSERT_TRUE(driver.TapNode(std::string(LocalGameServicesScreen::NODE_NAME) + "/Panel/Close"));
    // The check for the closed screen is made a frame after the tap; the client must then no
    // longer hold it as its open screen either.
    driver.Step();
    EXPECT_EQ(driver.Find(LocalGameServicesScreen::NODE_NAME), nullptr);
    EXPECT_EQ(Client().OpenScreen(), nullptr);
}

TEST_F(LocalGameServices, TheLeaderboardScreenListsThePlayersScoresWithGrouping)
{
    Start();
    SignIn();
    services().AddLeaderboardPoint(BOARD, 1234567);
    services().AddLeaderboardPoint(BOARD, 800);
    services().ShowLeaderBoard();
    const std::string list = std::string(LocalGameServicesScreen::NODE_NAME) + "/Panel/List/";
    // Read without stepping the driver: for a signed-in player the screen is built within the
    // call.
    EXPECT_EQ(TextAt(list + "Row0/Value"), "1,234,567");
    EXPECT_EQ(TextAt(list + "Row1/Value"), "800");
    EXPECT_EQ(TextAt(std::string(LocalGameServicesScreen::NODE_NAME) + "/Panel/Subtitle"), "Best score - Local player, best 1,234,567");

    // Opening the other screen replaces this one.
    services().ShowAchievement();
    // Both screens use the same node name. After this frame the name must lead to the achievements
    // screen and not to the one it replaced.
    driver.Step();
    EXPECT_EQ(TextAt(std::string(LocalGameServicesScreen::NODE_NAME) + "/Panel/Title"), "Achievements");
}

// The screens speak the game's language, the console's names included,
// with the digits grouped as that language groups them.
TEST_F(LocalGameServices, TheScreensSpeakTheLanguageTheGameSpeaks)
{
    struct Case {
        SystemLanguage language;
        const char* leaderboards;
        const char* boardSubtitle;
        const char* achievements;
        const char* count;
        const char* firstTitle;
        const char* locked;
    };
    // The same score, 1234567, is grouped with no-break spaces in Russian, commas in Japanese and
    // English, and periods in German. The Russian spaces are written as escapes because they look
    // like ordinary ones in the source.
    const Case cases[] {
        { SystemLanguage::Russian, "Таблицы рекордов", "Лучший счёт — Локальный игрок, лучший: 1\u00A0234\u00A0567", "Достижения",
            "Открыто: 0 из 8", "Первая игра", "Закрыто" },
        { SystemLanguage::Japanese, "リーダーボード", "ベストスコア - ローカルプレイヤー、ベスト 1,234,567", "実績", "8 件中 0 件解除",
            "初めてのゲーム", "未解除" },
        { SystemLanguage::German, "Bestenlisten", "Bestpunktzahl - Lokaler Spieler, bester: 1.234.567", "Erfolge",
            "0 von 8 freigeschaltet", "Erstes Spiel", "Gesperrt" },
        // A language the game does not offer reads English.
        { SystemLanguage::Portuguese, "Leaderboards", "Best score - Local player, best 1,234,567", "Achievements",
            "0 of 8 unlocked", "First game", "Locked" },
    };
    Start();
    SignIn();
    services().AddLeaderboardPoint(BOARD, 1234567);
    const std::string panel = std::string(LocalGameServicesScreen::NODE_NAME) + "/Panel/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaderboards);
        // The language changes while the manager is running and signed in, so the texts must be
        // looked up when a screen opens, not once at Init.
        DataManager::Instance().m_language = c.language;
        services().ShowLeaderBoard();
        driver.Step();
        EXPECT_EQ(TextAt(panel + "Title"), c.leaderboards);
        EXPECT_EQ(TextAt(panel + "Subtitle"), c.boardSubtitle);
        services().ShowAchievement();
        driver.Step();
        EXPECT_EQ(TextAt(panel + "Title"), c.achievements);
        EXPECT_EQ(TextAt(panel + "Subtitle"), c.count);
        EXPECT_EQ(TextAt(panel + "List/Row0/Title"), c.firstTitle);
        EXPECT_EQ(TextAt(panel + "List/Row7/Value"), c.locked);
    }
    // DataManager is a singleton, so the language would otherwise carry over to later tests in the
    // same process. The checks in the loop are EXPECTs, which do not leave the test, so a mismatch
    // there does not skip this line.
    DataManager::Instance().m_language = SystemLanguage::English;
}

TEST_F(LocalGameServices, ASnapshotRoundTripsAndOnlyPlainNamesAreTaken)
{
    Start();
    SignIn();
    LocalGameServicesClient& client = Client();
    SavedGameMetadata opened;
    std::vector<SavedGameRequestStatus> statuses;
    // Overwrites opened on failures too, so after several requests it holds the metadata of the
    // last answer.
    auto keep = [&](SavedGameRequestStatus status, const SavedGameMetadata& metadata) {
        statuses.push_back(status);
        opened = metadata;
    };
    // Three requests go out before the frame is stepped: a name that is a path, a commit on
    // metadata that was never opened, and a plain name. Their answers must arrive in the same
    // order, which also leaves the successful open as the last one kept.
    client.OpenWithAutomaticConflictResolution("../escape", DataSource::ReadCacheOrNetwork,
        ConflictResolutionStrategy::UseLongestPlaytime, keep);
    client.CommitUpdate(SavedGameMetadata {}, {}, { 1 }, keep);
    client.OpenWithAutomaticConflictResolution("savedata", DataSource::ReadCacheOrNetwork,
        ConflictResolutionStrategy::UseLongestPlaytime, keep);
    driver.Step();
    EXPECT_EQ(statuses, (std::vector<SavedGameRequestStatus> { SavedGameRequestStatus::BadInputError,
                            SavedGameRequestStatus::BadInputError, SavedGameRequestStatus::Success }));
    // The commit below needs an open handle; one that is not open is refused with BadInputError,
    // as just shown.
    ASSERT_TRUE(opened.isOpen);

    SavedGameMetadataUpdate update;
    update.isDescriptionUpdated = true;
    update.updatedDescription = "savefile";
    // The bytes include 0 and 255, which would be lost or changed if the payload were stored as
    // plain text in the JSON record.
    client.CommitUpdate(opened, update, { 0, 255, 7, 42 }, keep);
    driver.Step();
    EXPECT_EQ(opened.description, "savefile");

    // A fresh store can know the bytes only from the file, so this shows that the commit was
    // written out.
    LocalGameServicesStore reread;
    reread.Load();
    EXPECT_EQ(reread.snapshots.at("savedata").bytes, (SavedGameBytes { 0, 255, 7, 42 }));

    client.OpenWithAutomaticConflictResolution("savedata", DataSource::ReadCacheOrNetwork,
        ConflictResolutionStrategy::UseLongestPlaytime, keep);
    driver.Step();
    SavedGameBytes read;
    // The second half of the round trip: the same bytes must come back through the client, from a
    // handle opened after the commit.
    client.ReadBinaryData(opened, [&](SavedGameRequestStatus, const SavedGameBytes& bytes) { read = bytes; });
    driver.Step();
    EXPECT_EQ(read, (SavedGameBytes { 0, 255, 7, 42 }));
}

TEST_F(LocalGameServices, TheSnapshotChooserAnswersOnceWhenClosedAndDeletesWhatIsAskedFor)
{
    Start();
    SignIn();
    LocalGameServicesClient& client = Client();
    // Opening a name that does not exist yet creates the snapshot, and a null callback is allowed
    // for a caller that does not want the answer.
    for (const char* name : { "one", "two" })
        client.OpenWithAutomaticConflictResolution(name, DataSource::ReadCacheOrNetwork,
            ConflictResolutionStrategy::UseLongestPlaytime, nullptr);
    std::vector<SelectUIStatus> answers;
    client.ShowSelectSavedGameUI("Select saved game", 5, false, true,
        [&](SelectUIStatus status, const SavedGameMetadata&) { answers.push_back(status); });
    const std::string list = std::string(LocalGameServicesScreen::NODE_NAME) + "/Panel/List/";
    ASSERT_NE(driver.Find(list + "Row1"), nullptr);
    // Deleting is not a choice: the chooser stays open with one row fewer, and its caller gets no
    // answer yet.
    ASSERT_TRUE(driver.TapNode(list + "Row0/Delete"));
    driver.Step();
    EXPECT_EQ(client.Store().snapshots.size(), 1u);
    EXPECT_EQ(driver.Find(list + "Row1"), nullptr);
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(driver.TapNode(std::string(LocalGameServicesScreen::NODE_NAME) + "/Panel/Close"));
    // The extra frame gives a second answer time to arrive. The answers are collected in a vector,
    // so a repeated one would make the comparison fail.
    driver.Step(2);
    EXPECT_EQ(answers, std::vector<SelectUIStatus> { SelectUIStatus::UserClosedUI });
}

TEST_F(LocalGameServices, ReportsToASignedOutClientAreRefused)
{
    Start();
    std::optional<bool> answer;
    Client().ReportScore(BOARD, 10, [&](bool ok) { answer = ok; });
    driver.Step();
    // An empty optional is not equal to false, so this shows both that an answer came and that it
    // was a refusal.
    EXPECT_EQ(answer, false);
    // A leaderboard without scores has a best score of 0, so the refused 10 was not stored.
    EXPECT_EQ(Client().Store().BestScore(BOARD), 0);
}
