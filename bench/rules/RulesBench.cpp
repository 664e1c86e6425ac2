// The rules' hot paths on random boards, each beside a literal reference
// (a jagged array of flags searched cell by cell, see ReferenceBoard):
//   - IsSetAnyBlock, the game-over and grey-out test, on near-full and on
//     mixed boards, for every shape of the shipped catalogue;
//   - GetEnableRemoveLine, the preview run on every new cell while dragging;
//   - a whole turn: place, find and remove lines, refill, game-over test.
// The turn benchmarks also count calls of operator new per turn, which must
// stay at zero for the bit board engine.

#include "AllocationCounter.h"
#include "ReferenceBoard.h"

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Resources.h"
#include "record/DataManager.h"
#include "rules/VexoManager.h"
#include "tables/DataNode.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// The reference boards are built with this side, while the bit boards take theirs from the tables'
// map_max_X and map_max_Y. Both must describe the same 8 by 8 board, or the paired timings would
// compare different work.
constexpr int SIDE = 8;
constexpr int BOARD_COUNT = 256;

using Cells = std::array<bool, SIDE * SIDE>; // [x * 8 + y]

// Each benchmark calls this before it touches the tables. The library may enter a benchmark
// function several times with growing iteration counts, so the static flag keeps the load to a
// single run.
void LoadTables()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    Log::SetEcho(false); // the tile art is not needed here
    Resources::SetRoots({ BP_ASSETS_DIR });
    DataNode::Init(TableManager::Instance());
    // Going on without tables is no option: with no blocks there would be no shapes to time, and
    // ReferenceSupply::Draw would call front() on an empty vector.
    if (!TableLoader::LoadLocalData()) {
        std::fprintf(stderr, "bench_rules: the shipped tables did not load\n");
        std::exit(1);
    }
}

// The result points at tiles owned by the table manager, so it holds only while the loaded tables
// stay in place.
std::vector<const std::vector<TableTile>*> Shapes()
{
    std::vector<const std::vector<TableTile>*> shapes;
    for (const auto& block : TableManager::Instance().block.blocks)
        shapes.push_back(&block->tile);
    return shapes;
}

// Boards whose share of tiles lies between the two percentages, with no full
// line (those are always removed in play).
std::vector<Cells> RandomBoards(int lowPercent, int highPercent)
{
    // A fixed seed per density band gives the bit board and the reference identical boards,
    // although each benchmark generates its own. The near-full band seeds with 12345 + 85 = 12430,
    // the mixed one with 12365.
    Random::Seed(12345 + lowPercent);
    std::vector<Cells> boards;
    // Boards with a full line are thrown away and drawn again until 256 remain. At 85 % density a
    // given line is full with a chance of about 0.27 (0.85 to the 8th), so the kept near-full
    // boards lean towards the lower densities.
    while (static_cast<int>(boards.size()) < BOARD_COUNT) {
        Cells cells {};
        // Range leaves out its upper end, hence the + 1 to make highPercent itself possible. The
        // cell test below compares 0 ... 99 with the density, so 85 fills a cell in 85 of 100
        // cases.
        const int density = Random::Range(lowPercent, highPercent + 1);
        for (bool& cell : cells)
            cell = Random::Range(0, 100) < density;
        bool fullLine = false;
        for (int i = 0; i < SIDE; ++i) {
            // One pass tests the column x = i and the row y = i together. For i = 2 the column
            // reads indices 16 ... 23 and the row reads 2, 10, ... 58.
            bool column = true, row = true;
            for (int j = 0; j < SIDE; ++j) {
                column = column && cells[i * SIDE + j];
                row = row && cells[j * SIDE + i];
            }
            fullLine = fullLine || column || row;
        }
        if (!fullLine)
            boards.push_back(cells);
    }
    return boards;
}

template <class Board>
void Fill(Board& board, const Cells& cells)
{
    board.ReSetMap();
    for (int x = 0; x < SIDE; ++x)
        for (int y = 0; y < SIDE; ++y)
            if (cells[x * SIDE + y])
                board.TileAddMap(x, y);
}

std::vector<MapManager> BitBoards(const std::vector<Cells>& cells)
{
    std::vector<MapManager> boards(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The size must be set before Fill, which resets the map and then adds single tiles.
        boards[i].Init(TableManager::Instance().map_max_X, TableManager::Instance().map_max_Y);
        Fill(boards[i], cells[i]);
    }
    return boards;
}

std::vector<ReferenceBoard> References(const std::vector<Cells>& cells)
{
    std::vector<ReferenceBoard> boards;
    for (const Cells& c : cells) {
        // array_maps holds unique_ptr rows, so a ReferenceBoard can be moved but not copied; the
        // vector moves the boards when it grows.
        boards.emplace_back(SIDE, SIDE);
        Fill(boards.back(), c);
    }
    return boards;
}

// range(0): 0 near-full boards (85 ... 97 % tiles), 1 mixed (20 ... 80 %).
std::vector<Cells> BoardsFor(const benchmark::State& state)
{
    return state.range(0) == 0 ? RandomBoards(85, 97) : RandomBoards(20, 80);
}

template <class Board>
void RunAnyFit(benchmark::State& state, std::vector<Board>& boards)
{
    const auto shapes = Shapes();
    int fits = 0;
    for (auto _ : state) {
        for (const Board& board : boards)
            for (const auto* shape : shapes)
                fits += board.IsSetAnyBlock(*shape) ? 1 : 0;
        // Handing the sum to the library keeps the compiler from dropping the fit tests, whose
        // results nothing else uses.
        benchmark::DoNotOptimize(fits);
    }
    // One item is one board and shape pair: with 20 shapes an iteration would count 256 * 20 =
    // 5120 items.
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(boards.size() * shapes.size()));
    state.SetLabel(state.range(0) == 0 ? "near-full" : "mixed");
}

void BM_IsSetAnyBlock_BitBoard(benchmark::State& state)
{
    LoadTables();
    auto boards = BitBoards(BoardsFor(state));
    RunAnyFit(state, boards);
}

void BM_IsSetAnyBlock_Reference(benchmark::State& state)
{
    LoadTables();
    auto boards = References(BoardsFor(state));
    RunAnyFit(state, boards);
}

BENCHMARK(BM_IsSetAnyBlock_BitBoard)->Arg(0)->Arg(1);
BENCHMARK(BM_IsSetAnyBlock_Reference)->Arg(0)->Arg(1);

// Fitting placements on mixed boards, up to four per board and shape.
struct Preview {
    // Index into the list of cells the previews were made from; the engines and reference boards
    // are filled in that same order, so it selects the matching board in either.
    std::size_t board;
    const TableBlock* block;
    int x, y;
};

std::vector<Preview> Previews(const std::vector<Cells>& cells)
{
    // The reference board picks the placements for both benchmarks, so the two engines are asked
    // exactly the same questions.
    auto boards = References(cells);
    std::vector<Preview> previews;
    for (std::size_t b = 0; b < boards.size(); ++b)
        for (const auto& block : TableManager::Instance().block.blocks) {
            // The count starts again for each shape and ends both loops at four, so the kept
            // placements are the first fitting ones with x as the outer order.
            int found = 0;
            for (int x = 0; x < SIDE && found < 4; ++x)
                for (int y = 0; y < SIDE && found < 4; ++y)
                    if (boards[b].IsEnableBlock(block->tile, x, y)) {
                        previews.push_back({ b, block.get(), x, y });
                        ++found;
                    }
        }
    return previews;
}

void BM_GetEnableRemoveLine_BitBoard(benchmark::State& state)
{
    LoadTables();
    const auto cells = RandomBoards(55, 85);
    const auto previews = Previews(cells);
    // One engine per board is prepared ahead, so that filling boards stays out of the timed loop.
    std::vector<VexoManager> engines(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        engines[i].Init(TableManager::Instance(), DataManager::Instance(), Random::Rules());
        Fill(engines[i].mapManager, cells[i]);
    }
    int lines = 0;
    for (auto _ : state) {
        for (const Preview& p : previews) {
            VexoManager& engine = engines[p.board];
            // The engine's search takes a slot number instead of a shape, so the previewed block
            // is written straight into slot 0 first. This store is part of the measured time.
            engine.blockManager.array_createBlocks[0] = p.block;
            lines += CountRemoveLines(engine.GetEnableRemoveLine(0, p.x, p.y));
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(previews.size()));
}

void BM_GetEnableRemoveLine_Reference(benchmark::State& state)
{
    LoadTables();
    const auto cells = RandomBoards(55, 85);
    const auto previews = Previews(cells);
    auto boards = References(cells);
    int lines = 0;
    for (auto _ : state) {
        for (const Preview& p : previews)
            lines += CountRemoveLines(boards[p.board].GetEnableRemoveLine(p.block->tile, p.x, p.y));
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(previews.size()));
}

BENCHMARK(BM_GetEnableRemoveLine_BitBoard);
BENCHMARK(BM_GetEnableRemoveLine_Reference);

// The player's part of a turn, the same for both engines: the first slot
// whose block fits, at the first fitting cell from a random starting cell.
template <class FitsAt>
bool ChooseCell(FitsAt fitsAt, int& x, int& y)
{
    // Wrapping with the modulo visits each of the 64 cells at most once. A start of 60 tries 60
    // ... 63 and then 0 ... 59, where cell 60 is x = 7, y = 4. If nothing fits, x and y keep the
    // caller's values.
    const int start = Random::Range(0, SIDE * SIDE);
    for (int k = 0; k < SIDE * SIDE; ++k) {
        const int cell = (start + k) % (SIDE * SIDE);
        if (fitsAt(cell / SIDE, cell % SIDE)) {
            x = cell / SIDE;
            y = cell % SIDE;
            return true;
        }
    }
    return false;
}

void BM_Turn_BitBoard(benchmark::State& state)
{
    LoadTables();
    Random::Seed(7);
    DataManager& data = DataManager::Instance();
    // The score lives in the shared DataManager and outlasts this function, so a repeated run
    // would otherwise begin with the score of the previous one.
    data.m_score = 0;
    VexoManager engine;
    engine.Init(TableManager::Instance(), DataManager::Instance(), Random::Rules());
    engine.CheckEndCreateBlock();
    long long games = 0;

    // Counting starts after Init and the first supply of blocks, so only allocations made during
    // turns enter the figure.
    const std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        int slot = 0;
        // The search counts on a waiting block that fits: the game-over test at the end of each
        // turn starts a new game when there is none. Otherwise slot would end at SLOT_COUNT, which
        // is no slot.
        while (slot < SLOT_COUNT && !engine.IsEnablePutBlock(slot))
            ++slot;
        // Fetched before RemoveBlock empties the slot, because the line search and the score still
        // need the shape afterwards.
        const TableBlock* block = engine.blockManager.GetBlockByNumber(slot);
        int x = 0, y = 0;
        ChooseCell([&](int cx, int cy) { return engine.IsEnablePutBlock(slot, cx, cy); }, x, y);
        engine.PutBlock(slot, x, y);
        engine.RemoveBlock(slot);
        const int lines = CountRemoveLines(engine.GetRemoveLine(block->tile, x, y));
        // Lines count by their square: a block of 4 tiles that clears 2 lines earns 4 + 10 * 2 * 2
        // = 44.
        data.m_score += static_cast<long long>(block->tile.size()) + 10LL * lines * lines;
        engine.CheckEndCreateBlock();
        const bool over = !engine.IsEnablePutBlock(0) && !engine.IsEnablePutBlock(1) && !engine.IsEnablePutBlock(2);
        if (over) {
            ++games;
            data.m_score = 0;
            engine.ResetMap();
            engine.ResetBlock();
            engine.CheckEndCreateBlock();
        }
    }
    // Read before the counters are stored, since inserting them into the state's map allocates
    // too.
    const std::uint64_t allocations = AllocationCounter::Count() - before;
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_turn"]
        = static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    // With no finished game the divisor is 1, so the value is then simply the number of turns
    // played.
    state.counters["turns_per_game"]
        = static_cast<double>(state.iterations()) / static_cast<double>(std::max<long long>(1, games));
}

// The reference turn keeps its slots and the literal weighted draw itself.
struct ReferenceSupply {
    std::array<const TableBlock*, 3> slots {};

    // A weighted draw over the entries whose score threshold has been reached. With open weights 5
    // and 3 the total is 8; c = 6 passes the first entry (running 5) and stops at the second
    // (running 8). Both passes must skip the same entries, or c could lie beyond the last running
    // sum.
    const TableBlock* Draw(long long score)
    {
        const TableManager& tables = TableManager::Instance();
        long long total = 0;
        for (const auto& entry : tables.block.spawnDatas)
            if (entry.score <= score)
                total += entry.probabillity;
        // Starting at 1 rather than 0 keeps a leading entry of weight 0 from being drawn.
        const int c = Random::Range(1, static_cast<int>(total) + 1);
        long long running = 0;
        int id = 0;
        for (const auto& entry : tables.block.spawnDatas) {
            if (entry.score > score)
                continue;
            running += entry.probabillity;
            if (running >= c) {
                id = entry.index;
                break;
            }
        }
        for (const auto& block : tables.block.blocks)
            if (block->index == id)
                return block.get();
        // An id without a block falls back to the first one, so the result is never null and a
        // filled slot can be dereferenced unchecked.
        return tables.block.blocks.front().get();
    }
};

void BM_Turn_Reference(benchmark::State& state)
{
    LoadTables();
    Random::Seed(7);
    long long score = 0;
    ReferenceBoard board(SIDE, SIDE);
    ReferenceSupply supply;
    auto refill = [&] {
        for (auto& slot : supply.slots)
            if (!slot)
                slot = supply.Draw(score);
    };
    refill();
    long long games = 0;

    const std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        int slot = 0;
        while (slot < 3 && !board.IsSetAnyBlock(supply.slots[static_cast<std::size_t>(slot)]->tile))
            ++slot;
        const TableBlock* block = supply.slots[static_cast<std::size_t>(slot)];
        int x = 0, y = 0;
        ChooseCell([&](int cx, int cy) { return board.IsEnableBlock(block->tile, cx, cy); }, x, y);
        board.TileAddMap(block->tile, x, y);
        supply.slots[static_cast<std::size_t>(slot)] = nullptr;
        const int lines = CountRemoveLines(board.GetRemoveLine(block->tile, x, y));
        score += static_cast<long long>(block->tile.size()) + 10LL * lines * lines;
        // Runs after the score has grown, because the score decides which entries are open, and
        // before the game-over loop, which dereferences all three slots.
        refill();
        bool over = true;
        for (const TableBlock* waiting : supply.slots)
            over = over && !board.IsSetAnyBlock(waiting->tile);
        if (over) {
            ++games;
            score = 0;
            board.ReSetMap();
            // Emptying the slots makes refill draw three new blocks, and it does so with the score
            // already back at 0.
            supply.slots = {};
            refill();
        }
    }
    const std::uint64_t allocations = AllocationCounter::Count() - before;
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_turn"]
        = static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["turns_per_game"]
        = static_cast<double>(state.iterations()) / static_cast<double>(std::max<long long>(1, games));
}

BENCHMARK(BM_Turn_BitBoard);
BENCHMARK(BM_Turn_Reference);

} // namespace

BENCHMARK_MAIN();
