#pragma once

#include "platform/base/Math.h"
#include "platform/engine/Component.h"
#include "record/SlotCount.h"
#include "rules/RemoveLineData.h"
#include "tables/TableRecords.h"
#include "tutorial/TutorialStep.h"

#include <array>
#include <functional>
#include <vector>

class GameBlock;
class Node;
class TutorialGuide;

// The guided first game. Three fixed blocks, one at a time, each to be
// dropped on one fixed cell, with an animated hand showing how. The
// placements go through the real board view and puzzle engine, so the board
// afterwards is the board of the player's first game. After the third
// placement the tutorial removes everything it built and play starts in
// PLAY_GAME_FIRST.
class Tutorial : public Component {
public:
    static constexpr const char* NODE_NAME = "Tutorial";
    static constexpr const char* GUIDE_TEMPLATE = "TutorialGuide";
    static constexpr const char* BLOCK_TEMPLATE = "InGame/GameBlock";
    // The canvas the tutorial hangs under; a scene whose canvas sits
    // directly under the scene root is served by the second path.
    static constexpr const char* CANVAS_PATH = "Root/Canvas";
    static constexpr const char* SCENE_CANVAS_PATH = "Canvas";
    static constexpr float SLOT_SCALE = 0.45f;
    static constexpr float GUIDE_DELAY = 0.3f;
    static constexpr float HINT_SECONDS = 7.0f;
    static constexpr float LINE_REMOVE_DELAY = 0.1f;
    static constexpr int LINE_BONUS = 10;

    // What each step asks for: the tutorial slot whose block is placed and
    // the board cell its origin must be dropped on.
    struct StepData {
        int slot;
        int targetX;
        int targetY;
    };
    static constexpr std::array<StepData, TUTORIAL_STEP_COUNT> STEPS { {
        { 0, 1, 2 }, // FISRT_PUT_BLOCK
        { 2, 6, 2 }, // SECOND_PUT_BLOCK
        { 1, 4, 2 }, // THREE_PUT_BLOCK
    } };
    // The block of each tutorial slot, as a position in the catalogue
    // (TableManager.block.blocks); the same blocks the engine's slots get.
    static constexpr std::array<int, SLOT_COUNT> SLOT_CATALOGUE_POSITIONS { 2, 16, 1 };

    // Creates the scene object "Tutorial" carrying the guided first game;
    // it sets itself up when it starts.
    static Tutorial* Create();

    // Called when the hand is about to appear over the first block. The
    // popups sit above the tutorial, so whoever starts it says what goes
    // (the title closes a quit popup left open); empty, nothing happens.
    std::function<void()> onGuideStart;

    TUTORIAL_STEP tutorial_step = TUTORIAL_STEP::FISRT_PUT_BLOCK;
    TutorialGuide* tuto_guide = nullptr;
    Node* root = nullptr;
    Node* trans_blocks = nullptr;
    std::array<Node*, SLOT_COUNT> trans_slot {};
    std::array<GameBlock*, SLOT_COUNT> tutorial_blocks {};
    int tileSize = 78;
    float time = 0.0f;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void SelectBlock(int slotIndex, Vector3 position);
    void Dragging(int slotIndex, Vector3 position);
    void EndDragging(int slotIndex, Vector3 localposition);
    void ResetBlockPosition(int slotIndex);
    void CalculateScore(const std::vector<TableTile>& array_tiles, const RemoveLineList& array_removelines, int x, int y);
    static int GetRemoveLineCount(const RemoveLineList& array_removeLines);
    void NextStep();

    // The slot whose block the current step asks for, or -1 after the end.
    int CurrentSlot() const;
    bool IsFinished() const { return tutorial_step == TUTORIAL_STEP::END_TUTORIAL; }

private:
    Routine SetUp();
    Routine PutBlock(int slotIndex, int x, int y);
    bool IsCurrent(int slotIndex) const;
    void ShowStepBlocks();
    void DestroyOwnObjects();

    int m_dragging_slot = -1;
    bool m_placing = false;
};
