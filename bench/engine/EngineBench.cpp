// A frame of the engine with 500 idle routines and 500 updating components.
// After warm-up a frame must not touch the heap: the benchmark counts calls
// of operator new and reports them per frame beside the frame rate.

#include "AllocationCounter.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/headless/TestDriver.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

class Idle : public Component {
public:
    float accumulated = 0.0f;
    void Update() override { accumulated += Time::DeltaTime(); }

    // An idle routine wakes every frame and waits again, like a hint timer.
    Routine Wait()
    {
        for (;;) {
            co_await NextFrame {};
            co_await Seconds { 0.05f };
        }
    }
};

struct Scene {
    TestDriver driver;

    Scene()
    {
        Node* root = Node::Create("Root");
        for (int i = 0; i < 500; ++i) {
            Node* n = Node::Create("Item", root);
            n->size = { 40, 40 };
            n->localPosition = { static_cast<float>(i % 20) * 30 - 300, static_cast<float>(i / 20) * 30 - 400 };
            n->AddComponent<Image>()->color = Color::Hex(0x3366CC, 0.5f + (i % 5) * 0.1f);
            auto* idle = n->AddComponent<Idle>();
            idle->StartRoutine(idle->Wait());
        }
        driver.Step(120); // warm-up: pools and lists reach their working size
    }
};

void BM_EngineFrame(benchmark::State& state)
{
    Scene scene;
    const std::uint64_t before = AllocationCounter::Count();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        scene.driver.Step();
        ++frames;
    }
    const std::uint64_t allocations = AllocationCounter::Count() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["routines"] = static_cast<double>(scene.driver.GetEngine().Routines().Count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
