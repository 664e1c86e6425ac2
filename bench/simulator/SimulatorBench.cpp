// The balance simulator: whole bot games on the shipped tables, the way
// `blockpuzzle --simulate` plays them.
//
// BM_Simulator/threads:1 plays on one thread; BM_Simulator/threads:0 on one
// thread per core. Each reports the placements per second in all and per
// thread (the goal is 200,000 per core), and the threads it used. The games
// of one run are the same whatever the number of threads; the statistics
// stay out of the timing.

#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "rules/Simulator.h"
#include "tables/DataNode.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

void LoadTables()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    Log::SetEcho(false);
    Resources::SetRoots({ BP_ASSETS_DIR });
    DataNode::Init(TableManager::Instance());
    if (!TableLoader::LoadLocalData()) {
        std::fprintf(stderr, "bench_simulator: the shipped tables did not load\n");
        std::exit(1);
    }
}

void BM_Simulator(benchmark::State& state)
{
    LoadTables();
    Simulator::Options options;
    options.threads = static_cast<int>(state.range(0));
    const int threads = options.threads > 0 ? options.threads
                                            : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // About two seconds of a fast core's work on every thread.
    options.games = 800 * threads;
    long long placements = 0;
    double seconds = 0.0;
    int used = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        options.seed = seed++;
        const Simulator::Report report = Simulator::Run(TableManager::Instance(), options);
        placements += report.TotalPlacements();
        seconds += report.seconds;
        used = report.threads;
        state.SetIterationTime(report.seconds);
    }
    const double perSecond = seconds > 0 ? static_cast<double>(placements) / seconds : 0.0;
    state.counters["threads"] = used;
    state.counters["placements_per_s"] = perSecond;
    state.counters["placements_per_s_per_thread"] = used > 0 ? perSecond / used : 0.0;
}
BENCHMARK(BM_Simulator)->ArgName("threads")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
