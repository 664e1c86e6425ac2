// The main scene's frame and turn on the headless engine.
//
// BM_MainSceneDragOnFullBoard: 48 tiles on the board and a block held over
// it, moving to a new cell every frame, so every frame recomputes the
// ghost and the line preview. Reports the 99th percentile of the frame's CPU
// time, its share of a 60 Hz frame (16.7 ms) and the heap allocations per
// frame once the scene has warmed up (the target is none).
//
// BM_MainSceneTurn: whole turns played through pointer events (press, drag,
// release, the tenth of a second until lines go), chosen by the rules bot,
// after a warm-up of two whole games (pools, lists and the end-of-game
// popups reach their working size). Reports the allocations per turn and,
// measured again on the same data, those of the end-of-turn save (the record
// writes the saved game as JSON text). The turn that loses a game, and
// opens the end-of-game popup, is measured like any other. The target is
// none.

#include "AllocationCounter.h"

#include "board/GameBlock.h"
#include "game/GameManager.h"
#include "layouts/FeedbackLayout.h"
#include "layouts/MainScene.h"
#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/base/Prefs.h"
#include "platform/base/Random.h"
#include "platform/base/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/headless/TestDriver.h"
#include "record/DataManager.h"
#include "rules/Bot.h"
#include "tables/DataNode.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace {

Vector2 SlotWorld(int slot) { return { FeedbackLayout::kSlotX[slot], FeedbackLayout::kSlotY }; }
Vector2 FingerFor(int x, int y)
{
    return { FeedbackLayout::kBoardOrigin.x + 78.0f * static_cast<float>(x),
        FeedbackLayout::kBoardOrigin.y + 78.0f * static_cast<float>(y) - GameBlock::kLiftAboveFinger };
}

struct Scene {
    std::unique_ptr<TestDriver> driver;

    // A saved game with the given board and slots, resumed by the scene.
    explicit Scene(bool fullBoard)
    {
        Context::Reset();
        Log::SetEcho(false);
        Random::Seed(7);
        Resources::SetRoots({ BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
        DataNode::Init(TableManager::Instance());
        TableLoader::LoadLocalData();
        DataManager& data = DataManager::Instance();
        data.Init();
        if (fullBoard) {
            // Two holes in every row and column, none touching: the single
            // cell fits at sixteen places.
            for (int x = 0; x < 8; ++x)
                for (int y = 0; y < 8; ++y)
                    data.m_array_map_tile_data[x][y] = GameTileData { true, x, y, static_cast<TILE_TYPE>((x + y) % 11) };
            for (int y = 0; y < 8; ++y) {
                data.m_array_map_tile_data[(3 * y) % 8][y].isEnable = false;
                data.m_array_map_tile_data[(3 * y + 4) % 8][y].isEnable = false;
            }
            data.m_array_wait_block_data = { GameBlockData { true, 1 }, GameBlockData { true, 35 }, GameBlockData { true, 35 } };
            data.SetGameState(GAME_STATE::PLAY_GAME_FIRST);
        } else {
            data.SetGameState(GAME_STATE::NEW_GAME);
        }
        driver = std::make_unique<TestDriver>();
        // The recorder of played sounds is a test aid; the game itself
        // plays through the backend without keeping a history.
        driver->Backend().Sound().SetRecording(false);
        // The recorder of played sounds is a test aid; the game itself
        // plays through the backend without keeping a history.
        driver->Backend().Sound().SetRecording(false);
        RegisterMainScene(driver->GetEngine());
        driver->GetEngine().LoadScene("Main");
        driver->Step(2);
        driver->AdvanceSeconds(1.2f);
    }
    ~Scene()
    {
        driver.reset();
        Context::Reset();
    }
};

double Percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1));
    return samples[index];
}

void BM_MainSceneDragOnFullBoard(benchmark::State& state)
{
    Scene scene(true);
    TestDriver& driver = *scene.driver;
    driver.PointerDown(SlotWorld(0));
    if (GameManager::Instance()->m_selectBlockIndex != 0) {
        state.SkipWithError("the block was not picked up");
        return;
    }
    // Over the holes of rows 0 and 1 in turn ((0, 0) and (3, 1)), and over
    // tiles where nothing fits, so the preview changes every frame.
    const Vector2 cells[] = { FingerFor(0, 0), FingerFor(3, 1), FingerFor(5, 5), FingerFor(7, 1) };
    // Warm-up: every pool and list reaches its working size.
    for (int i = 0; i < 240; ++i)
        driver.PointerMove(cells[i % 4]);

    std::vector<double> frameMs;
    frameMs.reserve(1 << 20);
    std::uint64_t frames = 0;
    const std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        driver.PointerMove(cells[frames % 4]);
        const auto end = std::chrono::steady_clock::now();
        if (frameMs.size() < frameMs.capacity())
            frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        ++frames;
    }
    const std::uint64_t allocations = AllocationCounter::Count() - before;
    driver.PointerUp(cells[0]);
    const double p99 = Percentile(frameMs, 0.99);
    state.counters["p99_frame_ms"] = p99;
    state.counters["p99_share_of_16.7ms"] = p99 / (1000.0 / 60.0);
    state.counters["median_frame_ms"] = Percentile(frameMs, 0.5);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_MainSceneDragOnFullBoard)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_MainSceneTurn(benchmark::State& state)
{
    Scene scene(false);
    TestDriver& driver = *scene.driver;
    GameManager& game = *GameManager::Instance();
    DataManager& data = DataManager::Instance();
    Prefs& prefs = Prefs::Store();
    const std::array<const char*, 5> kSavedKeys { DataManager::KEY_MISSON_TILE_DATA, DataManager::KEY_MISSONS_DATA,
        DataManager::KEY_MISSON_SELECTED, DataManager::KEY_BLOCK_DATA, DataManager::KEY_MAP_TILE_DATA };
    std::array<std::string, 5> savedBefore;
    const Bot bot;
    std::uint64_t turns = 0;
    std::uint64_t allocations = 0;
    std::uint64_t saveAllocations = 0;
    std::uint64_t games = 0;
    std::uint64_t missed = 0;
    // The bot's next move; a lost game's end plays out first and, with no
    // continue offer or result in this scene, a new game starts.
    auto nextMove = [&]() -> std::optional<Bot::Move> {
        auto move = bot.ChooseMove(game.vexoManager);
        if (move)
            return move;
        driver.AdvanceSeconds(6.0f);
        ++games;
        move = bot.ChooseMove(game.vexoManager);
        if (!move || data.m_game_state != GAME_STATE::PLAY_GAME_FIRST)
            return std::nullopt;
        return move;
    };
    auto play = [&](const Bot::Move& move) {
        driver.PointerDown(SlotWorld(move.slot));
        for (int i = 1; i <= 4; ++i)
            driver.PointerMove(FingerFor(move.x, move.y));
        driver.PointerUp(FingerFor(move.x, move.y));
        while (game.PendingTurns() > 0)
            driver.Step();
    };
    // Warm-up: two whole games, so every pool, list and popup has been used
    // the way play uses them (the end of a game included).
    while (games < 2) {
        const auto move = nextMove();
        if (!move) {
            state.SkipWithError("no new game after the end of one");
            return;
        }
        play(*move);
    }
    games = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto move = nextMove();
        if (!move) {
            state.SkipWithError("no new game after the end of one");
            return;
        }
        // The saved strings as the turn finds them, to repeat its save below.
        for (std::size_t k = 0; k < kSavedKeys.size(); ++k)
            savedBefore[k] = prefs.GetString(kSavedKeys[k]);
        state.ResumeTiming();

        const int putsBefore = data.m_put_count;
        const std::uint64_t mark = AllocationCounter::Count();
        play(*move);
        allocations += AllocationCounter::Count() - mark;
        missed += data.m_put_count == putsBefore + 1 ? 0 : 1;

        // The save the turn ended with, once more: the same data, the same
        // stored strings before it, so the same work.
        state.PauseTiming();
        for (std::size_t k = 0; k < kSavedKeys.size(); ++k)
            prefs.SetString(kSavedKeys[k], savedBefore[k]);
        const std::uint64_t saveMark = AllocationCounter::Count();
        data.SaveTurn();
        saveAllocations += AllocationCounter::Count() - saveMark;
        state.ResumeTiming();
        ++turns;
    }
    state.counters["allocs_per_turn"] = static_cast<double>(allocations) / static_cast<double>(turns);
    state.counters["save_allocs_per_turn"] = static_cast<double>(saveAllocations) / static_cast<double>(turns);
    state.counters["other_allocs_per_turn"]
        = (static_cast<double>(allocations) - static_cast<double>(saveAllocations)) / static_cast<double>(turns);
    state.counters["games"] = static_cast<double>(games);
    state.counters["missed_turns"] = static_cast<double>(missed);
}
BENCHMARK(BM_MainSceneTurn)->Unit(benchmark::kMicrosecond)->Iterations(1500);

} // namespace

BENCHMARK_MAIN();
