#include "game/GameManager.h"

#include "board/GameBlockManager.h"
#include "board/GameMapManager.h"
#include "feedback/EffectManager.h"
#include "feedback/Haptics.h"
#include "feedback/SoundManager.h"
#include "missions/MissionManager.h"
#include "platform/base/Log.h"
#include "platform/base/Prefs.h"
#include "platform/base/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "record/DataManager.h"
#include "tables/TableManager.h"

#include <algorithm>
#include <climits>

namespace {

void PlaySound(SOUND_EFFECT_TYPE type)
{
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffectSound(type);
}

bool IsPlayState(GAME_STATE state) { return state == GAME_STATE::PLAY_GAME_FIRST || state == GAME_STATE::PLAY_GAME_SECOND; }

// The effects draw their numbers from 32-bit values; a larger score is shown
// at the largest one they can draw (the record keeps the exact value).
int ShownPoints(long long points) { return static_cast<int>(std::clamp<long long>(points, 0, INT_MAX)); }

} // namespace

GameManager* GameManager::Instance()
{
    Engine* engine = Engine::Current();
    if (!engine)
        return nullptr;
    if (GameManager* found = engine->FindObjectOfType<GameManager>())
        return found;
    return Node::Create("GameManager")->AddComponent<GameManager>();
}

void GameManager::Init()
{
    m_selectBlockIndex = -1;
    vexoManager = VexoManager {};
    // The scene's game plays on the process's tables, record and rules
    // generator; the simulator hands its games their own.
    DataManager& record = DataManager::Instance();
    const TableManager& tables = TableManager::Instance();
    vexoManager.Init(tables, record, Random::Rules());
    m_turn.Bind(vexoManager, record, tables, Random::Rules());
    if (blockManager) {
        blockManager->Init();
        blockManager->SetActions([this](int slot) { CallBackSelectBlock(slot); },
            [this](int x, int y) { CallBackDragBlock(x, y); }, [this](int x, int y) { CallBackPutBlock(x, y); });
    }
    if (mapManager)
        mapManager->Init();
    if (effectManager)
        effectManager->Init();
    if (missionManager)
        missionManager->Init(&m_event_remove_line);
    vexoManager.action_create_blocks = [this](int slot, const TableBlock* block) { CallBackCreateNewBlock(slot, block); };
    vexoManager.action_tile_add_map = [this](int slot, const std::vector<TableTile>& tiles, int x, int y) {
        CallBackPutBlock(slot, tiles, x, y);
    };
    vexoManager.action_remove_block = [this](int slot) { CallBackRemoveBlock(slot); };
    m_state_subscription = DataManager::Instance().m_event_change_stage.Subscribe(
        [this](GAME_STATE state) { CallBackChangeGameState(state); });
}

void GameManager::SetGameState(GAME_STATE state) { DataManager::Instance().SetGameState(state); }

void GameManager::ResetGameData()
{
    m_selectBlockIndex = -1;
    current_x = -1;
    current_y = -1;
    vexoManager.ResetBlock();
    vexoManager.ResetMap();
    if (mapManager)
        mapManager->ReSetMap(true);
    if (blockManager)
        blockManager->ResetBlock();
    if (missionManager)
        missionManager->SetMissionData();
}

const std::vector<TableTile>& GameManager::GetLocatedTiles() { return vexoManager.GetLocatedTiles(); }

// ---- input -----------------------------------------------------------------

void GameManager::CallBackSelectBlock(int selectBlockIndex)
{
    PlaySound(SOUND_EFFECT_TYPE::BLOCK_PICK);
    m_selectBlockIndex = selectBlockIndex;
    current_x = -1;
    current_y = -1;
}

void GameManager::CallBackDragBlock(int x, int y)
{
    const int slot = m_selectBlockIndex;
    if (slot < 0)
        return;
    // The preview is computed once per anchor cell.
    if (x == current_x && y == current_y)
        return;
    current_x = x;
    current_y = y;
    if (vexoManager.IsEnablePutBlock(slot, x, y)) {
        if (blockManager)
            blockManager->SetShadowBlock(slot, true, x, y);
        if (mapManager)
            mapManager->EnableRemoveLine(&vexoManager.GetEnableRemoveLine(slot, x, y),
                blockManager ? blockManager->GetBlockTileType(slot) : TILE_TYPE::GRAY);
    } else {
        if (blockManager)
            blockManager->SetShadowBlock(slot, false, x, y);
        if (mapManager)
            mapManager->EnableRemoveLine(nullptr, TILE_TYPE::GRAY);
    }
}

void GameManager::CallBackPutBlock(int x, int y)
{
    const int slot = m_selectBlockIndex;
    if (slot < 0)
        return;
    if (vexoManager.IsEnablePutBlock(slot, x, y)) {
        // The turn starts inside this call and runs up to its first wait.
        vexoManager.PutBlock(slot, x, y);
    } else if (blockManager) {
        blockManager->ResetBlockPosition(slot);
    }
    m_selectBlockIndex = -1;
    current_x = -1;
    current_y = -1;
}

void GameManager::CancelDrag()
{
    if (m_selectBlockIndex < 0)
        return;
    if (blockManager)
        blockManager->ResetBlockPosition(m_selectBlockIndex);
    // Without this the finger's later release would still drop the block,
    // and the lines it previewed would keep the block's colour.
    if (mapManager)
        mapManager->EnableRemoveLine(nullptr, TILE_TYPE::GRAY);
    m_selectBlockIndex = -1;
    current_x = -1;
    current_y = -1;
}

// ---- the engine's callbacks --------------------------------------------------

void GameManager::CallBackCreateNewBlock(int slotIndex, const TableBlock* new_block)
{
    if (blockManager)
        blockManager->CreateNewBlock(slotIndex, new_block);
    DataManager::Instance().AddWaitBlock(slotIndex, new_block);
}

void GameManager::CallBackPutBlock(int blockIndex, const std::vector<TableTile>& array_tiles, int x, int y)
{
    // The shape is the catalogue's own, which outlives every turn, so the
    // routine can hold on to it across its wait.
    StartRoutine(PutBlock(blockIndex, &array_tiles, x, y));
}

void GameManager::CallBackRemoveBlock(int blockIndex)
{
    DataManager::Instance().RemoveWaitBlock(blockIndex);
    if (blockManager)
        blockManager->PutBlockToMap(blockIndex);
}

// ---- the turn ----------------------------------------------------------------

Routine GameManager::PutBlock(int blockIndex, const std::vector<TableTile>* array_tiles, int x, int y)
{
    // Everything the turn changes (the placement count, a mission's pay,
    // the score, the board, the slots, the missions) lands in the store in
    // one commit at its end: the frames between the drop and the line
    // removal commit nothing.
    if (m_pending_turns++ == 0)
        Prefs::Store().HoldCommits();
    DataManager& data = DataManager::Instance();
    // The slot's tile views move onto the board before the turn empties the
    // slot (the engine's callback recycles the slot's view).
    if (mapManager && blockManager)
        mapManager->AddMapTile(blockManager->GetBlockTiles(blockIndex), *array_tiles, x, y);
    // Its own copy of the lines: the next drag preview overwrites the
    // engine's list while this turn waits.
    const GameTurn::Placement placed = m_turn.Place(blockIndex, x, y);
    Haptics::Landed();
    if (missionManager)
        missionManager->ShowPayout(placed.mission);
    m_event_remove_line(placed.lineCount);
    if (placed.lineCount > 0)
        co_await Seconds { kLineRemoveDelay };
    const GameTurn::Outcome outcome = m_turn.Finish(placed);
    if (placed.lineCount > 0) {
        if (mapManager)
            mapManager->RemoveLine(placed.lines);
        PlaySound(SOUND_EFFECT_TYPE::LINE_REMOVE);
        Haptics::LinesRemoved(placed.lineCount, outcome.combo);
    } else {
        PlaySound(SOUND_EFFECT_TYPE::BLOCK_PUT);
    }
    ShowCombo(placed, outcome);
    ShowScore(outcome.score, x, y);
    ShowFits(outcome.fits, outcome.anyFits);
    // The board, the slots and the missions go to the preference store with
    // the score they belong to, so a process killed after this turn resumes
    // this turn. While another turn still waits for its lines the saved board
    // would not match the score yet; that turn saves when it ends.
    if (--m_pending_turns == 0) {
        Prefs::Store().ReleaseCommits();
        data.SaveTurn();
    }
}

void GameManager::ShowCombo(const GameTurn::Placement& placed, const GameTurn::Outcome& outcome)
{
    DataManager& data = DataManager::Instance();
    if (placed.lines[0].isEnable)
        data.UIAddCombo(1);
    else
        data.UISetCombo(0);
    if (outcome.combo > 1) {
        PlaySound(outcome.combo == 2 ? SOUND_EFFECT_TYPE::COMBO_FIRST : SOUND_EFFECT_TYPE::COMBO_MANY);
        if (effectManager)
            effectManager->ShowCombo(placed.x, placed.y);
    }
}

void GameManager::ShowScore(const ScoreRules::Score& score, int x, int y)
{
    if (score.kind == SCORE_EFFECT_TYPE::PERFACT_LINE) {
        if (effectManager)
            effectManager->ShowMapClear(ShownPoints(score.points));
        PlaySound(SOUND_EFFECT_TYPE::SPECIAL_SCORE);
    } else {
        if (effectManager)
            effectManager->ShowLineScore(score.kind, ShownPoints(score.points), x, y);
        if (score.kind == SCORE_EFFECT_TYPE::GAPSHOT_LINE || score.kind == SCORE_EFFECT_TYPE::EDGE_LINE)
            PlaySound(SOUND_EFFECT_TYPE::SPECIAL_SCORE);
    }
    DataManager::Instance().UIAddScore(score.points);
}

// ---- end of game, states -----------------------------------------------------

void GameManager::CheckEndGame()
{
    std::array<bool, SLOT_COUNT> fits {};
    bool any = false;
    m_turn.RefillAndTest(fits, any);
    ShowFits(fits, any);
}

void GameManager::ShowFits(const std::array<bool, SLOT_COUNT>& fits, bool anyFits)
{
    // A block that fits nowhere is shown disabled and cannot be picked up.
    if (blockManager)
        for (int slot = 0; slot < SLOT_COUNT; ++slot)
            blockManager->SetEnablePutMap(slot, fits[static_cast<std::size_t>(slot)]);
    if (anyFits)
        return;
    // A resumed game whose continue is still unused keeps its continue.
    const GAME_STATE state = DataManager::Instance().m_game_state;
    const bool continueAvailable = state == GAME_STATE::PLAY_GAME_FIRST || state == GAME_STATE::LOAD_GAME_FIRST;
    SetGameState(continueAvailable ? GAME_STATE::END_GAME_FIRST : GAME_STATE::END_GAME_SECOND);
}

void GameManager::LoadSavedGame()
{
    m_selectBlockIndex = -1;
    current_x = -1;
    current_y = -1;
    // The views and the grid are rebuilt from the saved game alone, whatever
    // an earlier game left in them.
    vexoManager.ResetMap();
    vexoManager.ResetBlock();
    if (mapManager)
        mapManager->ReSetMap(false);
    if (blockManager)
        blockManager->ResetBlock();
    vexoManager.LoadSavedGame();
    if (mapManager)
        mapManager->LoadSavedMap();
    if (blockManager)
        blockManager->LoadSavedBlock();
    if (missionManager)
        missionManager->LoadSavedData();
    CheckEndGame();
}

void GameManager::PlayGame()
{
    CheckEndGame();
    if (blockManager)
        blockManager->StartRoutine(blockManager->ShowStartBlocks());
    // A game that has just started, resumed or been continued is saved as
    // it now stands, so a process killed before its first turn does not
    // bring back the previous game's board.
    DataManager::Instance().SaveTurn();
}

void GameManager::RelayGame()
{
    m_selectBlockIndex = -1;
    current_x = -1;
    current_y = -1;
    if (effectManager)
        effectManager->ShowHammer([this] { StartRoutine(RemoveRelayMap()); });
    else
        StartRoutine(RemoveRelayMap());
}

Routine GameManager::RemoveRelayMap()
{
    vexoManager.ResetMap();
    if (mapManager) {
        const RoutineHandle clearing = mapManager->StartRoutine(mapManager->RelayGame());
        co_await clearing;
    }
    CheckEndGame();
    SetGameState(GAME_STATE::PLAY_GAME_SECOND);
}

void GameManager::CallBackChangeGameState(GAME_STATE state)
{
    DataManager& data = DataManager::Instance();
    switch (state) {
    case GAME_STATE::NEW_GAME:
        data.ResetData();
        ResetGameData();
        SetGameState(GAME_STATE::PLAY_GAME_FIRST);
        break;
    case GAME_STATE::LOAD_GAME_FIRST:
    case GAME_STATE::LOAD_GAME_SECOND:
        LoadSavedGame();
        // A restored board on which nothing fits has already ended the game.
        if (data.m_game_state == state)
            SetGameState(state == GAME_STATE::LOAD_GAME_FIRST ? GAME_STATE::PLAY_GAME_FIRST : GAME_STATE::PLAY_GAME_SECOND);
        break;
    case GAME_STATE::RELAY_GAME:
        RelayGame();
        break;
    case GAME_STATE::PLAY_GAME_FIRST:
    case GAME_STATE::PLAY_GAME_SECOND:
        m_check_any_action = true;
        m_any_action_time = 0.0f;
        PlayGame();
        break;
    case GAME_STATE::END_GAME_FIRST:
        m_check_any_action = false;
        PlaySound(SOUND_EFFECT_TYPE::GAME_OVER);
        Haptics::GameOver();
        if (onGameEnded)
            onGameEnded();
        break;
    case GAME_STATE::END_GAME_SECOND:
        m_check_any_action = false;
        Haptics::GameOver();
        if (onGameEnded)
            onGameEnded();
        break;
    default:
        // NONE, TUTORIAL, CHECK_RELAY and RESULT belong to the popups.
        break;
    }
}

// ---- frame and lifecycle -------------------------------------------------------

void GameManager::Update()
{
    if (!m_check_any_action)
        return;
    if (Input::AnyHeld()) {
        m_any_action_time = 0.0f;
        if (blockManager)
            blockManager->m_isblockSizeUpDown = false;
    }
    m_any_action_time += Time::DeltaTime();
    if (m_any_action_time > kIdleHintSeconds) {
        if (blockManager)
            blockManager->SizeUpdownAnyBlock();
        m_any_action_time = 0.0f;
    }
}

void GameManager::OnApplicationPause(bool paused)
{
    if (IsPlayState(DataManager::Instance().m_game_state))
        CancelDrag();
    if (paused)
        SaveUnlessTurnInFlight();
}

void GameManager::OnApplicationQuit()
{
    SaveUnlessTurnInFlight();
    m_quit_in_turn = m_pending_turns > 0;
}

void GameManager::OnDestroy()
{
    if (m_pending_turns == 0)
        return;
    m_pending_turns = 0;
    // A turn cut off by the quit stays uncommitted, so the store keeps the
    // last whole turn; the drop is lost, never half of it saved. A scene
    // torn down any other way lets the store commit again.
    if (m_quit_in_turn)
        Log::Info("Game: the quit came during a turn; the store keeps the turn before it");
    else
        Prefs::Store().ReleaseCommits();
}

// NOTE: a turn waiting out its 0.1 s before the lines go holds a board with
// full lines and no points yet. Saving it then would resume, after a kill,
// a full line that never goes and a turn that never scores. The store still
// holds the end of the previous turn, which agrees with the score, and the
// waiting turn saves itself when it ends.
void GameManager::SaveUnlessTurnInFlight()
{
    if (m_pending_turns > 0)
        return;
    DataManager::Instance().SaveDatas();
}
