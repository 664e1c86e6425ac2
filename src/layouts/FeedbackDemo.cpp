/*
 * Plays the board's feedback as a fixed show: counters, line scores, combos, mission payouts, the
 * board-clear score and the hammer. The scene builder creates the pool, sound, counters, tokens,
 * effects and mission panel and stores them in a director, whose coroutine then runs the steps
 * with pauses between them. Scores and gold go through the shared DataManager, whose change events
 * roll the counters. The director keeps its own grid of tiles, which the row removal, the mission
 * payouts and the token landings all consult.
 */
#include "layouts/FeedbackDemo.h"

#include "board/GameTile.h"
#include "board/GameTileManager.h"
#include "feedback/EffectManager.h"
#include "feedback/SoundManager.h"
#include "layouts/EffectLayer.h"
#include "layouts/FeedbackLayout.h"
#include "layouts/FeedbackTemplates.h"
#include "layouts/MissionPanel.h"
#include "layouts/SoundSetup.h"
#include "layouts/TilePool.h"
#include "missions/GameMissionTileManager.h"
#include "missions/MissionManager.h"
#include "platform/base/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "record/DataManager.h"
#include "rules/GameTurn.h"
#include "rules/VexoManager.h"
#include "tables/TableManager.h"
#include "ui/DigitStyles.h"
#include "ui/ImageNumber.h"
#include "ui/UiKit.h"

#include <vector>

using namespace UiKit;

namespace {

// A board in progress: rows from the top (y = 7) down, a digit is a colour.
constexpr const char* kRows[8] = {
    "........",
    "...6....",
    "..77....",
    ".5777.2.",
    "0000.222",
    "3.44..9.",
    "3344199.",
    "33441111",
};

// Plays the feedback one piece after another and tells the log where it is.
class FeedbackDemoDirector : public Component {
public:
    EffectManager* effects = nullptr;
    MissionManager* mission = nullptr;
    GameMissionTileManager* tokens = nullptr;
    SoundManager* sound = nullptr;
    ImageNumber* gold = nullptr;
    ImageNumber* score = nullptr;
    ImageNumber* best = nullptr;
    Node* tiles = nullptr;
    Node* removes = nullptr;
    // Handed to the mission panel by address and raised in PayMission, so it has to outlive the
    // panel's use of it.
    EventInteger removeLine;
    // Indexed as board[x][y], column first, with y = 0 at the bottom; a null entry is an empty
    // cell.
    std::vector<std::vector<GameTile*>> board;
    std::vector<TableTile> located;
    // The rules side of the missions and tokens the demo shows.
    VexoManager vexo;
    // Must stay declared after vexo: members are initialised in order of declaration, and this one
    // takes vexo in its constructor.
    GameTurn turn { vexo, DataManager::Instance(), TableManager::Instance(), Random::Rules() };

    void Start() override { StartRoutine(Timeline()); }

private:
    Routine Timeline();
    void FillBoard();
    void RemoveRow(int y, bool collect);
    void PayMission(int index);
    void Show(SCORE_EFFECT_TYPE kind, int points, int x, int y, int combo);
    const std::vector<TableTile>& Located();

    Subscription m_gold;
    Subscription m_score;
    Subscription m_best;
};

void FeedbackDemoDirector::FillBoard()
{
    GameTileManager* pool = GameTileManager::Instance();
    board.assign(8, std::vector<GameTile*>(8, nullptr));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The picture lists the top row first, so the row index is turned round: y = 0 reads
            // kRows[7], "33441111", and y = 4 reads kRows[3], ".5777.2.".
            const char c = kRows[7 - y][x];
            if (c == '.')
                continue;
            GameTile* tile = pool->Pop();
            tile->GetNode()->SetParent(tiles, Node::KeepWorld::No);
            // Position and scale are both set outright, so whatever the tile had in the pool
            // doesn't matter. With cells 78 apart, the tile at (3, 4) lands at (234, 312).
            tile->GetNode()->localPosition = { x * FeedbackLayout::kCell, y * FeedbackLayout::kCell, 0.0f };
            tile->GetNode()->localScale = Vector3::One();
            // The character's distance from '0' is the tile type, so '5' gives type 5. The picture
            // may hold only dots and digits that are valid types.
            tile->SetTileSprite(static_cast<TILE_TYPE>(c - '0'));
            board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = tile;
        }
    }
}

void FeedbackDemoDirector::RemoveRow(int y, bool collect)
{
    for (int x = 0; x < 8; ++x) {
        // A reference to the grid's slot, not a copy, so that setting it to null below really
        // empties the cell.
        GameTile*& tile = board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
        if (!tile)
            continue;
        tile->GetNode()->SetParent(removes);
        tile->RemoveTileByLineClear();
        // With collect set, the rules take the token before the view removes it from the same
        // cell. Both calls are reached only for cells that hold a tile.
        if (collect)
            turn.CollectToken(x, y);
        tokens->RemoveTileMap(collect, x, y);
        tile = nullptr;
    }
    sound->PlayEffectSound(SOUND_EFFECT_TYPE::LINE_REMOVE);
}

// Lists the occupied cells column by column. The result is a reference to a member that the next
// call clears, so don't hold on to it.
const std::vector<TableTile>& FeedbackDemoDirector::Located()
{
    located.clear();
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)])
                located.push_back({ x, y });
    return located;
}

// Selects the mission, shows it, counts one step and only then asks the rules for the payout,
// which depends on that selection and count. The index is a position in the table, and at() throws
// if the table is shorter.
void FeedbackDemoDirector::PayMission(int index)
{
    DataManager& data = DataManager::Instance();
    const TableMission& row = TableManager::Instance().mission.missions.at(static_cast<std::size_t>(index));
    data.m_selected_mission = { row.line - 1, row };
    mission->SetMissionData();
    data.AddMissionCount(1);
    mission->ShowPayout(turn.CheckMission(Located()));
    removeLine(1);
}

void FeedbackDemoDirector::Show(SCORE_EFFECT_TYPE kind, int points, int x, int y, int combo)
{
    DataManager& data = DataManager::Instance();
    // Set before ShowCombo, which is given only the cell and not the count.
    data.m_combo = combo;
    effects->ShowCombo(x, y);
    effects->ShowLineScore(kind, points, x, y);
    // Two separate totals: AddScore changes the score itself, UIAddScore the one on display. The
    // calls to Show in the timeline add 13 + 240 + 880 + 1470 = 2603 points to each.
    data.AddScore(points);
    data.UIAddScore(points);
}

Routine FeedbackDemoDirector::Timeline()
{
    DataManager& data = DataManager::Instance();
    // Subscribed before any amount is added, so the counters miss no change.
    m_gold = data.m_event_ui_change_gold.Subscribe([this](int g) { gold->SetNumberEffect(g); });
    m_score = data.m_event_ui_change_score_current.Subscribe([this](long long s) { score->SetNumberEffect(s); });
    m_best = data.m_event_ui_change_score_best.Subscribe([this](long long b) { best->SetNumberEffect(b); });
    mission->Init(&removeLine);
    effects->Init();
    FillBoard();
    data.m_selected_mission = { 1, TableManager::Instance().mission.missions.front() };
    mission->SetMissionData();

    co_await Seconds { 0.5f };
    data.UIAddGold(1200); // the top bar rolls up
    data.UIAddScore(23480);
    co_await Seconds { 1.0f };
    // Row 4 holds five tiles, in columns 1, 2, 3, 4 and 6. The last argument of Show below is the
    // combo count, which climbs from 1 to 4 over the next steps.
    RemoveRow(4, true);
    Show(SCORE_EFFECT_TYPE::ONE_LINE, 13, 3, 4, 1);
    co_await Seconds { 1.5f };
    RemoveRow(1, true);
    Show(SCORE_EFFECT_TYPE::TWO_LINE, 240, 1, 1, 2);
    sound->PlayEffectSound(SOUND_EFFECT_TYPE::COMBO_FIRST);
    co_await Seconds { 1.5f };
    // From here on the line scores are for show only: no row is removed, so the cell just says
    // where the effect appears.
    Show(SCORE_EFFECT_TYPE::GAPSHOT_LINE, 880, 6, 2, 3);
    sound->PlayEffectSound(SOUND_EFFECT_TYPE::SPECIAL_SCORE);
    co_await Seconds { 1.5f };
    Show(SCORE_EFFECT_TYPE::EDGE_LINE, 1470, 0, 5, 4);
    co_await Seconds { 1.5f };
    // By now rows 4 and 1 are gone, so 22 of the 34 starting tiles are left for the payouts to
    // choose from. Indices 0 to 2 need at least three missions in the table.
    PayMission(0); // gold: the coin flies to the gold counter
    co_await Seconds { 1.5f };
    PayMission(1); // score: the star flies to the score counter
    co_await Seconds { 1.5f };
    PayMission(2); // multiplier: the token flies onto a tile
    co_await Seconds { 2.0f };
    // The number is only passed to the effect; no AddScore goes with it here.
    effects->ShowMapClear(36000);
    sound->PlayEffectSound(SOUND_EFFECT_TYPE::SPECIAL_SCORE);
    co_await Seconds { 2.0f };
    // Reached about 14.5 seconds after the start, the sum of the pauses. Rows 4 and 1 are visited
    // again, but their empty cells are skipped, and false means no tokens are collected.
    effects->ShowHammer([this] {
        // The continue clears the board: every tile fades out.
        for (int y = 0; y < 8; ++y)
            RemoveRow(y, false);
    });
}

void AddCounterDigits(Node* parent, FeedbackDemoDirector* director)
{
    Node* bar = AddImage(parent, "TopBar", "Sprites/UI/top_bar", FeedbackLayout::kTopBar, { 720.0f, 150.0f })->GetNode();
    // The layout's positions are relative to the canvas, while these nodes are children of the
    // bar, so the bar's own position is taken off.
    auto at = [](Vector2 world) { return world - FeedbackLayout::kTopBar; };
    Node* gold = AddImage(bar, "GoldPill", "Sprites/UI/pill_small", at(FeedbackLayout::kGoldCounter), FeedbackLayout::kCounterPill)->GetNode();
    AddImage(gold, "Coin", "Sprites/UI/coin", { -62.0f, 0.0f }, { 48.0f, 48.0f });
    director->gold = DigitStyles::AddImageNumber(gold, "Number", DigitStyle::Gold, NUMBER_ALIGNMENT::CENTER, { 20.0f, 0.0f });
    director->score = DigitStyles::AddImageNumber(bar, "Score", DigitStyle::Score, NUMBER_ALIGNMENT::CENTER,
        at(FeedbackLayout::kScoreCounter), 1.15f);
    Node* best = AddImage(bar, "BestPill", "Sprites/UI/pill_small", at(FeedbackLayout::kBestCounter), FeedbackLayout::kCounterPill)->GetNode();
    AddImage(best, "Crown", "Sprites/UI/crown", { -64.0f, 2.0f }, { 40.0f, 40.0f });
    director->best = DigitStyles::AddImageNumber(best, "Number", DigitStyle::Gold, NUMBER_ALIGNMENT::CENTER, { 16.0f, 0.0f }, 0.9f);
    // Init comes before the first number is set. SetNumber places the zero directly, unlike the
    // SetNumberEffect used for later changes.
    for (ImageNumber* number : { director->gold, director->score, director->best }) {
        number->Init();
        number->SetNumber(0);
    }
}

void BuildFeedbackDemo(Node* root)
{
    // Comes first so the templates are there for whatever is built below.
    RegisterFeedbackTemplates();
    Node* canvas = AddNode(root, "Canvas");
    AddImage(canvas, "Background", "Sprites/UI/background", {}, { 720.0f, 1280.0f });

    Node* director = AddNode(root, "Director");
    FeedbackDemoDirector* demo = director->AddComponent<FeedbackDemoDirector>();
    // The pool has to be ready before the director starts, because FillBoard takes its tiles from
    // it.
    BuildTilePool(root)->Init();
    demo->sound = BuildSoundManager(root);
    demo->sound->Init();

    AddCounterDigits(canvas, demo);
    Node* missionArea = AddNode(canvas, "Mission", FeedbackLayout::kMissionPanel);

    Node* frame = AddNode(canvas, "Board", FeedbackLayout::kBoardOrigin);
    AddImage(frame, "Frame", "Sprites/Board/board_frame", FeedbackLayout::kBoardFrameCentre, { 656.0f, 656.0f });
    demo->tiles = AddNode(frame, "Tiles");
    demo->removes = AddNode(frame, "Removes");
    // The tokens come before the effects, which are drawn over them, and before the mission panel,
    // which is given a pointer to them.
    demo->tokens = BuildMissionTokens(frame);
    demo->effects = BuildEffectLayer(frame);
    demo->mission = BuildMissionPanel(missionArea, demo->tokens, {});
    demo->tokens->SetMissionTilePutMap([demo](int x, int y) {
        // A token may land on a cell whose tile is gone, so an empty slot is passed over. The tile
        // moves to the end of its siblings so its neighbours don't cover it while it grows.
        if (GameTile* tile = demo->board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]) {
            tile->GetNode()->SetAsLastSibling();
            tile->SetScaleUpDown();
        }
    });

    for (int i = 0; i < 3; ++i)
        AddImage(canvas, "Slot" + std::to_string(i), "Sprites/Board/slot", { FeedbackLayout::kSlotX[i], FeedbackLayout::kSlotY },
            { 187.0f, 187.0f });
}

} // namespace

void RegisterFeedbackDemo(Engine& engine) { engine.RegisterScene("FeedbackDemo", BuildFeedbackDemo); }
