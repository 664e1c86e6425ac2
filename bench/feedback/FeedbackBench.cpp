// Steady play of the board's feedback: every cycle a row of tiles floats
// away, a line score, the combo and now and then the board-clear score and
// the hammer show, the top bar rolls its score up, a mission pays a gold
// token and a multiplier token is placed and collected, and the game's
// sounds play. Once the pools have grown, a cycle must not touch the heap
// nor create scene objects: the benchmark counts calls of operator new and
// the engine's components per cycle and per frame.

#include "AllocationCounter.h"

#include "board/GameTile.h"
#include "board/GameTileManager.h"
#include "feedback/EffectManager.h"
#include "feedback/SoundManager.h"
#include "layouts/EffectLayer.h"
#include "layouts/FeedbackTemplates.h"
#include "layouts/MissionPanel.h"
#include "layouts/SoundSetup.h"
#include "layouts/TilePool.h"
#include "missions/GameMissionTileManager.h"
#include "missions/MissionManager.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Node.h"
#include "platform/headless/TestDriver.h"
#include "record/DataManager.h"
#include "rules/GameTurn.h"
#include "rules/VexoManager.h"
#include "tables/TableManager.h"
#include "ui/DigitStyles.h"
#include "ui/ImageNumber.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <string>
#include <vector>

namespace {

constexpr int kFramesPerCycle = 72; // 1.2 s at 60 frames a second

// Benchmark runs build the scene more than once in one process; each starts
// from an empty record, table store and resource registry.
struct FreshContext {
    FreshContext()
    {
        Context::Reset();
        // The art is not loaded here; its missing sprites would flood the output.
        Log::SetEcho(false);
    }
};

struct Scene {
    FreshContext fresh;
    TestDriver driver;
    GameTileManager* tiles = nullptr;
    EffectManager* effects = nullptr;
    GameMissionTileManager* tokens = nullptr;
    MissionManager* panel = nullptr;
    SoundManager* sound = nullptr;
    ImageNumber* score = nullptr;
    Node* removes = nullptr;
    EventInteger removeLine;
    std::vector<TableTile> located;
    VexoManager vexo;
    GameTurn turn { vexo, DataManager::Instance(), TableManager::Instance(), Random::Rules() };
    std::deque<AudioClip> clips;
    long long shownScore = 0;
    int cycle = 0;

    Scene()
    {
        Context::Current().Get<TableManager>().mission.missions = {
            { 1, 1, MISSION_TYPE::GOLD, 10 },
            { 2, 1, MISSION_TYPE::MULTIPLE, 2 },
            { 3, 1, MISSION_TYPE::SCORE, 10000 },
        };
        DataManager& data = DataManager::Instance();
        data.ResetMissions();
        data.ChangeMission();
        RegisterFeedbackTemplates();
        Node* root = Node::Create("Main");
        tiles = BuildTilePool(root);
        tiles->Init();
        Node* board = Node::Create("Board", root);
        removes = Node::Create("Removes", board);
        tokens = BuildMissionTokens(board);
        effects = BuildEffectLayer(board);
        effects->Init();
        panel = BuildMissionPanel(root, tokens, { 0.0f, 435.0f });
        panel->Init(&removeLine);
        panel->SetMissionData();
        score = DigitStyles::AddImageNumber(root, "Score", DigitStyle::Score, NUMBER_ALIGNMENT::CENTER);
        score->Init();
        sound = BuildSoundManager(root);
        sound->Init();
        // Short clip names keep the headless output's record of each sound
        // within the string's own buffer, so only the game's code is counted.
        for (AudioSource* source : { sound->source_block_put, sound->source_combo_many, sound->source_gold_get,
                 sound->source_mission_complete, sound->source_special_score, sound->source_hammer })
            source->clip = Clip();
        for (AudioSource* source : sound->array_source_line_remove)
            source->clip = Clip();
        for (int y = 0; y < 8; ++y)
            located.push_back({ 3, y });
        for (int i = 0; i < 30; ++i)
            Cycle(); // warm-up: pools, lists and the routine slots reach their working size
    }

    const AudioClip* Clip()
    {
        clips.push_back(AudioClip { "s" + std::to_string(clips.size()), "", nullptr });
        return &clips.back();
    }

    void Cycle()
    {
        DataManager& data = DataManager::Instance();
        const int row = cycle % 8;
        // A row floats away.
        for (int x = 0; x < 8; ++x) {
            GameTile* tile = tiles->Pop();
            tile->GetNode()->SetParent(removes);
            tile->GetNode()->localPosition = { x * 78.0f, row * 78.0f, 0.0f };
            tile->SetTileSprite(static_cast<TILE_TYPE>(x % 11));
            tile->RemoveTileByLineClear();
        }
        // Its tokens are collected and the mission is checked.
        for (int x = 0; x < 8; ++x) {
            turn.CollectToken(x, row);
            tokens->RemoveTileMap(true, x, row);
        }
        data.m_score_multiple = 1;
        data.AddMissionCount(1);
        panel->ShowPayout(turn.CheckMission(located));
        removeLine(1);
        sound->PlayEffectSound(SOUND_EFFECT_TYPE::LINE_REMOVE);
        // Scoring shows its effects and rolls the top bar up.
        data.m_combo = 2 + cycle % 5;
        sound->PlayEffectSound(SOUND_EFFECT_TYPE::COMBO_MANY);
        effects->ShowCombo(cycle % 8, row);
        effects->ShowLineScore(static_cast<SCORE_EFFECT_TYPE>(cycle % 10 - 2), 120 * (cycle % 50 + 1), cycle % 8, row);
        if (cycle % 4 == 0)
            effects->ShowMapClear(36000 + cycle);
        if (cycle % 8 == 0)
            effects->ShowHammer([this] { sound->PlayEffectSound(SOUND_EFFECT_TYPE::BLOCK_PUT); });
        shownScore += 12345;
        score->SetNumberEffect(shownScore);
        driver.Step(kFramesPerCycle);
        driver.Backend().Sound().ClearHistory();
        ++cycle;
    }
};

void BM_FeedbackCycle(benchmark::State& state)
{
    Scene scene;
    const std::size_t components = scene.driver.GetEngine().ComponentCount();
    const int tilesMade = scene.tiles->CreatedCount();
    const std::uint64_t before = AllocationCounter::Count();
    std::uint64_t cycles = 0;
    for (auto _ : state) {
        scene.Cycle();
        ++cycles;
    }
    const double allocations = static_cast<double>(AllocationCounter::Count() - before);
    state.counters["allocs_per_cycle"] = allocations / static_cast<double>(cycles);
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(cycles * kFramesPerCycle);
    state.counters["new_components"]
        = static_cast<double>(scene.driver.GetEngine().ComponentCount()) - static_cast<double>(components);
    state.counters["new_tiles"] = scene.tiles->CreatedCount() - tilesMade;
    state.counters["line_score_pool"] = static_cast<double>(scene.effects->m_stack_line_score.size());
    state.counters["token_pool"] = static_cast<double>(scene.tokens->m_stack_mission_tiles.size());
    state.counters["cycles_per_s"] = benchmark::Counter(static_cast<double>(cycles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FeedbackCycle)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
