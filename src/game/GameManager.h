#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "record/GameState.h"
#include "rules/GameTurn.h"
#include "rules/RemoveLineData.h"
#include "rules/ScoreRules.h"
#include "rules/VexoManager.h"
#include "tables/TableRecords.h"

#include <array>
#include <functional>
#include <vector>

class EffectManager;
class GameBlockManager;
class GameMapManager;
class MissionManager;

// The controller of a game. It ties the puzzle engine to the board, the
// waiting blocks, the effects and the mission panel, runs one turn per
// dropped block, decides when the game is over and reacts to every change of
// the game state (which lives in the player record).
class GameManager : public Component {
public:
    // Ten seconds without any input during play make a block pulse.
    static constexpr float kIdleHintSeconds = 10.0f;
    // The pause between a drop that completes lines and their removal.
    static constexpr float kLineRemoveDelay = 0.1f;

    // The scene's controller, or a new object "GameManager" carrying one.
    static GameManager* Instance();

    VexoManager vexoManager;
    // Set in the scene.
    GameBlockManager* blockManager = nullptr;
    GameMapManager* mapManager = nullptr;
    EffectManager* effectManager = nullptr;
    MissionManager* missionManager = nullptr;

    // Called when a game is over (no waiting block fits), after the game-over
    // sound; the main scene has the popup manager open the end-of-game popup.
    std::function<void()> onGameEnded;
    // Fired once per turn with the number of lines it removed (0 included).
    EventInteger m_event_remove_line;
    bool m_check_any_action = false;
    float m_any_action_time = 0.0f;
    int m_selectBlockIndex = -1;
    int current_x = -1;
    int current_y = -1;

    // Wiring; called once by the main scene.
    void Init();
    void ResetGameData();
    const std::vector<TableTile>& GetLocatedTiles();

    // From the waiting-block view.
    void CallBackSelectBlock(int selectBlockIndex);
    void CallBackDragBlock(int x, int y);
    void CallBackPutBlock(int x, int y);
    // From the puzzle engine.
    void CallBackCreateNewBlock(int slotIndex, const TableBlock* new_block);
    void CallBackPutBlock(int blockIndex, const std::vector<TableTile>& array_tiles, int x, int y);
    void CallBackRemoveBlock(int blockIndex);
    // From the record.
    void CallBackChangeGameState(GAME_STATE state);

    // Refills the empty slots, then the game-over test (start of play,
    // resume, continue; a turn does the same through its own half).
    void CheckEndGame();
    void LoadSavedGame();
    void PlayGame();
    void RelayGame();

    // Turns whose line removal is still to come (the 0.1-second wait).
    int PendingTurns() const { return m_pending_turns; }

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    Routine PutBlock(int blockIndex, const std::vector<TableTile>* array_tiles, int x, int y);
    Routine RemoveRelayMap();
    // The views of a turn's results.
    void ShowCombo(const GameTurn::Placement& placed, const GameTurn::Outcome& outcome);
    void ShowScore(const ScoreRules::Score& score, int x, int y);
    void ShowFits(const std::array<bool, SLOT_COUNT>& fits, bool anyFits);
    void CancelDrag();
    void SaveUnlessTurnInFlight();
    void SetGameState(GAME_STATE state);

    // The rules of every turn, on vexoManager and the player's record.
    GameTurn m_turn;
    Subscription m_state_subscription;
    int m_pending_turns = 0;
    // The process quit while a turn was under way: its half is never
    // committed (the store keeps the turn before it).
    bool m_quit_in_turn = false;
};
