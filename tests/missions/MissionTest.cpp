/*
 * Runs missions from counted lines to the reward that a flying token brings. Run makes one table
 * row the current mission; Place counts lines, lets the turn check the mission against the cells
 * in located, shows the payout and raises the line event. The record is written at once while the
 * view follows as simulated time passes, so tests look before and after the token's one second of
 * travel. Collect then takes tokens off the board. The tables and DataManager are singletons, so
 * SetUp installs its own three missions.
 */
#include "feedback/SoundManager.h"
#include "layouts/FeedbackTemplates.h"
#include "layouts/MissionPanel.h"
#include "missions/GameMissionTile.h"
#include "missions/GameMissionTileManager.h"
#include "missions/MissionManager.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Random.h"
#include "platform/base/Sprite.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/headless/TestDriver.h"
#include "record/DataManager.h"
#include "rules/GameTurn.h"
#include "rules/MapManager.h"
#include "rules/VexoManager.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float kDt = 0.02f;

// The mission panel and its tokens as the main scene builds them, a sound
// service that records what it plays, and the controller's two hooks: the
// lines-removed event and the list of occupied cells.
class MissionTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterFeedbackTemplates();
        driver.Step(1, kDt);
        // Each row is index, lines needed, type and reward value; the index is the row's position
        // plus one, which Run relies on.
        tables.mission.missions = {
            { 1, 3, MISSION_TYPE::GOLD, 10 },
            { 2, 5, MISSION_TYPE::SCORE, 10000 },
            { 3, 4, MISSION_TYPE::MULTIPLE, 2 },
        };
        data.ResetMissions();

        Node* sceneSound = Node::Create("SoundManager");
        SoundManager* sound = sceneSound->AddComponent<SoundManager>();
        sound->source_mission_complete = Source(sceneSound, "mission_complete");
        sound->source_gold_get = Source(sceneSound, "gold_get");

        board = Node::Create("Board");
        tokens = BuildMissionTokens(board, { { 100.0f, 400.0f }, { -200.0f, 580.0f }, { 0.0f, 560.0f } });
        panel = BuildMissionPanel(Node::Create("Top"), tokens, { 0.0f, 435.0f });
        panel->m_sprite_mutiples = { &pictures[0], &pictures[1], &pictures[2] };
        panel->Init(&removeLine);
        tokens->SetMissionTilePutMap([this](int x, int y) { landed.push_back({ x, y }); });
    }

    AudioSource* Source(Node* parent, const std::string& name)
    {
        clips.push_back(AudioClip { name, name + ".wav", nullptr });
        AudioSource* source = Node::Create(name, parent)->AddComponent<AudioSource>();
        // A deque keeps its elements in place when push_back adds more, so this pointer stays good
        // after the next clip is added; a vector could move them.
        source->clip = &clips.back();
        return source;
    }

    // Makes a mission the running one; the others remain to be drawn.
    void Run(int index, int success)
    {
        data.ResetMissions();
        // The list is reset first, then loses the mission being run, so the draw after completion
        // has to pick another. The parameter counts from 0, the table's index from 1.
        std::erase_if(data.m_list_missions, [&](const GameMissionData& m) { return m.mission.index == index + 1; });
        data.m_selected_mission = { success, tables.mission.missions.at(static_cast<std::size_t>(index)) };
        panel->SetMissionData();
    }

    // One placement as the controller runs it: the turn counts the lines
    // and checks the mission on the occupied cells, the panel shows the
    // payout, then the event.
    void Place(int lines)
    {
        // Lines are counted before the check, so a placement that reaches the goal completes the
        // mission in the same call. Place(0) only repeats the check on the current cells.
        data.AddMissionCount(lines);
        panel->ShowPayout(turn.CheckMission(located));
        removeLine(lines);
    }

    // A removed line's cell as the turn and the board view take it: the
    // saved token pays, then its view is collected.
    void Collect(int x, int y)
    {
        turn.CollectToken(x, y);
        tokens->RemoveTileMap(true, x, y);
    }

    // Counts over the whole test, not since the last call, so a test with several payouts compares
    // running totals.
    int Heard(const std::string& clip)
    {
        int n = 0;
        for (const auto& played : driver.Sounds())
            n += played.clip == clip ? 1 : 0;
        return n;
    }

    void SaveToken(int x, int y, int value)
    {
        // Changes only the saved cell; the token appears on the board when the test calls
        // LoadSavedData.
        data.AddMissionTile(MISSION_TYPE::MULTIPLE, value, x, y);
    }

    // The pool holds 64 tokens, one for each cell of the 8 by 8 board: 64 means none is out, 63
    // that one is on the board or flying.
    std::size_t Pooled() const { return tokens->m_stack_mission_tiles.size(); }
    std::string Progress() const { return panel->m_text_mission_condition->text; }
    void Seconds(float s) { driver.AdvanceSeconds(s, kDt); }

    TestDriver driver;
    TableManager& tables = TableManager::Instance();
    DataManager& data = DataManager::Instance();
    std::deque<AudioClip> clips;
    Sprite pictures[3];
    Node* board = nullptr;
    GameMissionTileManager* tokens = nullptr;
    MissionManager* panel = nullptr;
    EventInteger removeLine;
    std::vector<TableTile> located;
    std::vector<TableTile> landed;
    VexoManager vexo;
    // Members are built in declaration order, so vexo, data and tables have to stand above the
    // turn that is given them.
    GameTurn turn { vexo, data, tables, Random::Rules() };
};

TEST_F(MissionTest, ThePanelShowsTheProgressAndTheRewardOfEachKind)
{
    struct Case {
        int mission;
        bool score, gold, multiple;
        const char* amount;
    };
    const Case cases[] = {
        { 0, false, true, false, "10" },
        { 1, true, false, false, "10,000" },
        { 2, false, false, true, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        Run(c.mission, 0);
        EXPECT_EQ(Progress(), "0 / " + std::to_string(tables.mission.missions[static_cast<std::size_t>(c.mission)].line));
        EXPECT_EQ(panel->obj_score->ActiveSelf(), c.score);
        EXPECT_EQ(panel->obj_gold->ActiveSelf(), c.gold);
        EXPECT_EQ(panel->obj_mutiple->ActiveSelf(), c.multiple);
        if (c.score) {
            EXPECT_EQ(panel->m_text_mission_score->text, c.amount);
        }
        if (c.gold) {
            EXPECT_EQ(panel->m_text_mission_gold->text, c.amount);
        }
        if (c.multiple) {
            EXPECT_EQ(panel->m_img_mutiple->sprite, &pictures[0]) << "value 2 is the first picture";
        }
    }
}

TEST_F(MissionTest, AnUnfinishedMissionOnlyUpdatesItsProgress)
{
    Run(0, 0);
    Place(2);
    EXPECT_EQ(Progress(), "2 / 3");
    EXPECT_EQ(Heard("mission_complete"), 0);
    EXPECT_EQ(Pooled(), 64u);
}

TEST_F(MissionTest, GoldAndScoreArePaidAtOnceAndShownWhenTheTokenArrives)
{
    // Gold is an int and the score 64-bit; lambdas let one table hold both.
    struct Reading {
        int mission;
        std::function<long long()> record;
        std::function<long long()> mirror;
        long long paid;
        int goldSounds;
    };
    const Reading cases[] = {
        { 0, [&] { return static_cast<long long>(data.m_gold); }, [&] { return static_cast<long long>(data.m_ui_gold); }, 1, 1 },
        { 1, [&] { return data.m_score; }, [&] { return data.m_ui_score; }, 10000, 0 },
    };
    for (const Reading& c : cases) {
        SCOPED_TRACE(c.mission);
        const long long record = c.record();
        const long long mirror = c.mirror();
        const int goldSounds = Heard("gold_get");
        const int line = tables.mission.missions[static_cast<std::size_t>(c.mission)].line;
        // One line short of the goal, so the single line placed next completes the mission.
        Run(c.mission, line - 1);
        Place(1);
        // The total runs on across the cases, 1 after row 0 and 2 after row 1, so their order
        // matters.
        EXPECT_EQ(Heard("mission_complete"), c.mission + 1);
        EXPECT_EQ(c.record(), record + c.paid) << "the record is paid at once";
        EXPECT_EQ(c.mirror(), mirror);
        EXPECT_EQ(Pooled(), 63u) << "one token is on its way";
        EXPECT_NE(data.m_selected_mission.mission.index, c.mission + 1) << "the next mission is drawn";
        EXPECT_EQ(Progress(), "0 / " + std::to_string(data.m_selected_mission.mission.line));

        Seconds(0.9f); // grows for 0.3 s, flies for 0.7 s
        EXPECT_EQ(c.mirror(), mirror);
        // Brings the total to 1.1 s, past the landing at 1.0 s; looking 0.1 s to either side
        // leaves room for the 0.02 s frames.
        Seconds(0.2f);
        EXPECT_EQ(c.mirror(), mirror + c.paid) << "the counter rises when the token arrives";
        EXPECT_EQ(Pooled(), 64u);
        EXPECT_EQ(Heard("gold_get"), goldSounds + c.goldSounds);
    }
}

TEST_F(MissionTest, AMultiplierTokenFliesToAFreeOccupiedCellAndLandsThere)
{
    SaveToken(2, 2, 3);
    tokens->LoadSavedData();
    located = { { 1, 1 }, { 2, 2 }, { 3, 3 } };
    // Cell (2, 2) already holds a token, which leaves (1, 1) and (3, 3) as choices 0 and 1. A draw
    // from 0 up to but not including 2 gets 1; other draws get their minimum.
    Random::SetSource([](int min, int maxExclusive) {
        return min == 0 && maxExclusive == 2 ? 1 : min; // the second free cell: (3, 3)
    });
    Run(2, 3);
    Place(1);
    EXPECT_EQ(Heard("mission_complete"), 1);
    GameMissionTile* token = tokens->GetMissionTile(3, 3);
    ASSERT_NE(token, nullptr) << "the cell owns the token before it lands";
    EXPECT_EQ(token->missin_type, MISSION_TYPE::MULTIPLE);
    EXPECT_EQ(token->value, 2);
    EXPECT_TRUE(data.m_array_mission_tile_data[3][3].isEnable);
    EXPECT_EQ(data.m_array_mission_tile_data[3][3].value, 2);
    EXPECT_EQ(tokens->GetMissionTileCount(), 2);

    Seconds(0.9f);
    EXPECT_TRUE(landed.empty());
    Seconds(0.2f);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0], TableTile(3, 3));
    // Cells are 78 units apart: 3 * 78 = 234 on both axes.
    EXPECT_EQ(token->GetNode()->localPosition, (Vector3 { 234.0f, 234.0f, 0.0f }));
    EXPECT_GT(token->GetNode()->localScale.x, 1.0f) << "the landed token bounces";
    Seconds(0.3f);
    EXPECT_EQ(token->GetNode()->localScale, (Vector3 { 1.0f, 1.0f, 1.0f }));
}

TEST_F(MissionTest, ACompletedMultiplierMissionWaitsForAFreeCell)
{
    SaveToken(2, 2, 2);
    tokens->LoadSavedData();
    // The one occupied cell already has a token, so there is nowhere to put the reward.
    located = { { 2, 2 } };
    Run(2, 3);
    Place(3); // more lines than needed: the surplus is lost
    EXPECT_EQ(Progress(), "4 / 4");
    EXPECT_EQ(Heard("mission_complete"), 0);
    EXPECT_EQ(data.m_selected_mission.mission.index, 3) << "the mission stays";

    located.push_back({ 5, 6 });
    // Adds no line; the mission, already at 4 of 4, is checked again now that (5, 6) can take the
    // token.
    Place(0);
    EXPECT_EQ(Heard("mission_complete"), 1);
    EXPECT_NE(tokens->GetMissionTile(5, 6), nullptr);
    EXPECT_NE(data.m_selected_mission.mission.index, 3);
}

TEST_F(MissionTest, ATokenIsNeverPlacedOnALineTheSamePlacementRemoves)
{
    // The placement filled row 0; the engine has removed it from its grid
    // before the panel asks for the occupied cells.
    MapManager map;
    map.Init(TableManager::Instance().map_max_X, TableManager::Instance().map_max_Y);
    for (int x = 0; x < 8; ++x)
        map.TileAddMap(x, 0);
    map.TileAddMap(3, 5);
    map.RemoveLine(LINE_DIRECTION::HORIZONTAL, 0);
    // Only (3, 5) is left after the removal, so the choice of cell is certain. Asking before
    // RemoveLine would offer the cells of row 0 as well.
    located = map.GetLocatedTiles();
    Run(2, 3);
    Place(1);
    ASSERT_NE(tokens->GetMissionTile(3, 5), nullptr);
    // 0.1 s later the board view removes the row and collects its tokens.
    Seconds(0.1f);
    for (int x = 0; x < 8; ++x)
        Collect(x, 0);
    EXPECT_EQ(data.m_score_multiple, 1);
    EXPECT_NE(tokens->GetMissionTile(3, 5), nullptr);
}

TEST_F(MissionTest, TokensCollectedTogetherMultiplyAndACrossingCellCountsOnce)
{
    SaveToken(1, 0, 2);
    SaveToken(4, 0, 3);
    tokens->LoadSavedData();
    ASSERT_EQ(tokens->GetMissionTileCount(), 2);
    EXPECT_EQ(tokens->GetMissionTile(4, 0)->GetNode()->localPosition, (Vector3 { 312.0f, 0.0f, 0.0f }));
    // Row 0 and column 4 go together; the board visits (4, 0) twice.
    for (int x = 0; x < 8; ++x)
        Collect(x, 0);
    for (int y = 0; y < 8; ++y)
        Collect(4, y);
    // 2 * 3 = 6; paying the token at the crossing twice would give 2 * 3 * 3 = 18.
    EXPECT_EQ(data.m_score_multiple, 6);
    EXPECT_EQ(tokens->GetMissionTileCount(), 0);
    EXPECT_FALSE(data.m_array_mission_tile_data[1][0].isEnable);
    EXPECT_FALSE(data.m_array_mission_tile_data[4][0].isEnable);
    EXPECT_EQ(Pooled(), 64u);
}

TEST_F(MissionTest, ATokenCollectedInFlightIsNotMovedByItsOldFlight)
{
    located = { { 6, 6 } };
    Run(2, 3);
    Place(1);
    GameMissionTile* token = tokens->GetMissionTile(6, 6);
    ASSERT_NE(token, nullptr);
    // Half way through the one-second trip. The cell has owned the token since Place, so
    // collecting it pays the 2 although it has not landed.
    Seconds(0.5f);
    Collect(6, 6);
    EXPECT_EQ(data.m_score_multiple, 2);
    EXPECT_EQ(Pooled(), 64u);
    const Vector3 parked = token->GetNode()->localPosition;
    // Runs to 1.5 s, past the moment of landing, so a flight still alive would show up as a
    // landing or a moved node.
    Seconds(1.0f);
    EXPECT_TRUE(landed.empty()) << "a collected token never lands";
    EXPECT_EQ(token->GetNode()->localPosition, parked);
}

TEST_F(MissionTest, ContinuingTheGameReturnsEveryTokenUnpaid)
{
    SaveToken(0, 0, 2);
    SaveToken(7, 7, 5);
    tokens->LoadSavedData();
    const int gold = data.m_gold;
    // Visits all 64 cells though only two hold tokens, so removing from an empty cell must do no
    // harm. Passing false returns a token without pay and still clears its saved cell.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            tokens->RemoveTileMap(false, x, y);
    EXPECT_EQ(tokens->GetMissionTileCount(), 0);
    EXPECT_EQ(data.m_score_multiple, 1);
    EXPECT_EQ(data.m_gold, gold);
    EXPECT_FALSE(data.m_array_mission_tile_data[7][7].isEnable);
    EXPECT_EQ(Pooled(), 64u);
}

TEST_F(MissionTest, ANewGameClearsTheTokensAndOptionallyTheSavedCells)
{
    for (bool reset : { false, true }) {
        SCOPED_TRACE(reset);
        SaveToken(3, 4, 2);
        tokens->LoadSavedData();
        tokens->ResetMissionTile(reset);
        EXPECT_EQ(tokens->GetMissionTileCount(), 0);
        // Without reset the saved cell survives and can be loaded again; with it the cell is
        // cleared too.
        EXPECT_EQ(data.m_array_mission_tile_data[3][4].isEnable, !reset);
        EXPECT_EQ(Pooled(), 64u);
        // The pass without reset leaves the cell saved, so it is cleared here before the next
        // pass.
        data.RemoveMissionTile(3, 4);
    }
}

TEST_F(MissionTest, ResumingTwiceKeepsOneTokenPerCell)
{
    SaveToken(3, 4, 2);
    tokens->LoadSavedData();
    // The second load finds (3, 4) already taken and must not keep another token out of the pool:
    // 64 - 1 = 63.
    tokens->LoadSavedData();
    EXPECT_EQ(tokens->GetMissionTileCount(), 1);
    EXPECT_EQ(Pooled(), 63u);
}

TEST_F(MissionTest, TokensShowTheFaceOfTheirKind)
{
    GameMissionTile* token = tokens->Pop();
    token->m_array_mission = { &pictures[0], &pictures[1], &pictures[2] };
    token->SetData(MISSION_TYPE::MULTIPLE, 4);
    EXPECT_TRUE(token->obj_mutiple->ActiveSelf());
    EXPECT_FALSE(token->obj_gold->ActiveSelf());
    // The picture index is the value minus 2, here 4 - 2 = 2.
    EXPECT_EQ(token->m_img_mutiple->sprite, &pictures[2]);
    // The same token changes kind, as can happen when a pooled one is used again, so the face of
    // the earlier kind has to be switched off.
    token->SetData(MISSION_TYPE::GOLD, 15);
    EXPECT_TRUE(token->obj_gold->ActiveSelf());
    EXPECT_FALSE(token->obj_mutiple->ActiveSelf());
    EXPECT_EQ(token->m_text_mission_gold->text, "15");
    EXPECT_EQ(token->GetNode()->localScale, (Vector3 { 1.0f, 1.0f, 1.0f }));
}

} // namespace
