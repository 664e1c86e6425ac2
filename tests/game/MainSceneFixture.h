#pragma once

// A main scene driven through real pointer events on the headless engine,
// with the shipped tables and the generated art. A test arranges the game it
// needs as a saved game (board, slots, record values) and starts the scene,
// which resumes it; then it plays by dragging blocks from their slots.

#include "board/GameBlock.h"
#include "board/GameBlockManager.h"
#include "board/GameMapManager.h"
#include "board/GameTile.h"
#include "feedback/EffectLineScore.h"
#include "feedback/EffectManager.h"
#include "feedback/EffectMapClear.h"
#include "game/GameManager.h"
#include "layouts/FeedbackLayout.h"
#include "layouts/MainScene.h"
#include "missions/GameMissionTileManager.h"
#include "missions/MissionManager.h"
#include "platform/base/Context.h"
#include "platform/base/Resources.h"
#include "platform/base/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/headless/TestDriver.h"
#include "record/DataManager.h"
#include "screens/UIManager.h"
#include "tables/DataNode.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MainSceneFixture : public ::testing::Test {
protected:
    static constexpr int kBoard = 8;

    void SetUp() override
    {
        Resources::SetRoots({ BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
        DataNode::Init(TableManager::Instance());
        ASSERT_TRUE(TableLoader::LoadLocalData());
        Data().Init();
    }

    void TearDown() override { driver.reset(); }

    static DataManager& Data() { return DataManager::Instance(); }

    // The saved board, rows from the top (y = 7) down; '.' is empty, a
    // digit the tile kind.
    static void SaveBoard(const std::vector<std::string>& rowsFromTop)
    {
        DataManager& data = Data();
        for (int x = 0; x < kBoard; ++x)
            for (int y = 0; y < kBoard; ++y)
                data.m_array_map_tile_data[x][y] = GameTileData { false, x, y, TILE_TYPE::ONE };
        for (std::size_t r = 0; r < rowsFromTop.size() && r < kBoard; ++r) {
            const int y = kBoard - 1 - static_cast<int>(r);
            for (int x = 0; x < kBoard && x < static_cast<int>(rowsFromTop[r].size()); ++x) {
                const char c = rowsFromTop[r][static_cast<std::size_t>(x)];
                if (c != '.')
                    data.m_array_map_tile_data[x][y] = GameTileData { true, x, y, static_cast<TILE_TYPE>(c - '0') };
            }
        }
    }

    // The saved slots by block id; 0 leaves a slot empty (it is drawn anew).
    static void SaveSlots(int first, int second, int third)
    {
        const int ids[3] = { first, second, third };
        for (int s = 0; s < 3; ++s)
            Data().m_array_wait_block_data[static_cast<std::size_t>(s)] = GameBlockData { ids[s] != 0, ids[s] };
    }

    // Starts the main scene; a game saved in play is resumed. The slots
    // appear and the board fades in within the second that follows.
    enum class Settle { Yes, No };
    void StartScene(GAME_STATE stored = GAME_STATE::PLAY_GAME_FIRST, Settle settle = Settle::Yes)
    {
        Data().SetGameState(stored);
        driver = std::make_unique<TestDriver>();
        driver->GetEngine().RegisterScene("Main", BuildMainScene);
        driver->GetEngine().LoadScene("Main");
        driver->Step(2);
        if (settle == Settle::Yes) {
            driver->AdvanceSeconds(1.1f);
            driver->Backend().Sound().ClearHistory();
        }
    }

    // A saved mission token on a cell.
    static void SaveToken(int x, int y, MISSION_TYPE type, int value)
    {
        Data().m_array_mission_tile_data[x][y] = GameMissionTileData { true, value, type, x, y };
    }

    GameManager& Game() { return *GameManager::Instance(); }
    GameBlockManager& Blocks() { return *Game().blockManager; }
    GameMapManager& Map() { return *Game().mapManager; }
    EffectManager& Effects() { return *Game().effectManager; }
    UIManager& UI() { return *UIManager::Instance(); }

    static Vector2 CellWorld(int x, int y)
    {
        return { FeedbackLayout::kBoardOrigin.x + FeedbackLayout::kCell * static_cast<float>(x),
            FeedbackLayout::kBoardOrigin.y + FeedbackLayout::kCell * static_cast<float>(y) };
    }
    static Vector2 SlotWorld(int slot) { return { FeedbackLayout::kSlotX[slot], FeedbackLayout::kSlotY }; }
    // Where the finger must be for the lifted block's origin to stand on a cell.
    static Vector2 FingerFor(int x, int y) { return CellWorld(x, y) - Vector2 { 0.0f, GameBlock::kLiftAboveFinger }; }

    // Drags a waiting block onto a cell and lets go.
    void Drop(int slot, int x, int y, int moves = 6) { driver->Drag(SlotWorld(slot), FingerFor(x, y), moves); }

    // The occupied cells of the rules' grid, rows from the top, as SaveBoard
    // takes them ('#' for a tile).
    std::vector<std::string> Grid()
    {
        std::vector<std::string> rows;
        for (int y = kBoard - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < kBoard; ++x)
                row += Game().vexoManager.mapManager.IsTile(x, y) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    // The same for the tiles the board view shows.
    std::vector<std::string> ShownBoard()
    {
        std::vector<std::string> rows;
        for (int y = kBoard - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < kBoard; ++x)
                row += Map().GetTile(x, y) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    // And for the saved board.
    static std::vector<std::string> SavedBoard()
    {
        std::vector<std::string> rows;
        for (int y = kBoard - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < kBoard; ++x)
                row += Data().m_array_map_tile_data[x][y].isEnable ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }

    // What the last score effect shows: "map clear", "no line", "one line",
    // or the caption's sprite name ("line_3", "gap_shot", ...); "" if none.
    std::string ShownScore()
    {
        if (Effects().effectclear && Effects().effectclear->GetNode()->ActiveSelf())
            return "map clear";
        std::string shown;
        Node* root = Effects().m_trans_root;
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            auto* effect = root->GetChild(i)->GetComponent<EffectLineScore>();
            if (!effect || !effect->IsShowing())
                continue;
            if (effect->obj_score_one_line && effect->obj_score_one_line->ActiveSelf())
                shown = "one line";
            else if (effect->m_img_text && effect->m_img_text->GetNode()->ActiveSelf() && effect->m_img_text->sprite)
                shown = effect->m_img_text->sprite->path.substr(effect->m_img_text->sprite->path.rfind('/') + 1);
            else
                shown = "no line";
        }
        return shown;
    }

    // How often a sound (its file name, "special_score") has started.
    int Played(std::string_view name)
    {
        int count = 0;
        for (const auto& played : driver->Sounds())
            if (played.clip.size() >= name.size() && played.clip.compare(played.clip.size() - name.size(), name.size(), name) == 0)
                ++count;
        return count;
    }

    std::unique_ptr<TestDriver> driver;
};
