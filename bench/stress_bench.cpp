// The stress scene (tests/scenarios/stress): 2,000 shots in flight, 200 enemies and 500 debris
// bodies, run for 60 s of game time in 1/35 s frames. Reports the frame cost (mean and max, ms;
// steady_max leaves out the first 5 s while the shots build up), the time spent in the 2D and
// the 3D physics step (ms per frame) and the heap allocations per frame, counted by the
// replacing operator new below.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics3d/Physics3DWorld.h"
#include "tests/scenarios/stress/StressScene.h"

namespace {

std::atomic<long long> allocations{0};

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 175;  // 5 s: the shots have reached their working level

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A module that does nothing but note the time when the frame's physics steps reach it; three
// of them around the 2D and the 3D world split each step.
class StepMark : public sc::Subsystem {
  public:
    explicit StepMark(Clock::time_point* at) : at_(at) {}
    void physicsStep(sc::Runtime&, float) override { *at_ = Clock::now(); }

  private:
    Clock::time_point* at_;
};

class StepEnd : public sc::Subsystem {
  public:
    StepEnd(const Clock::time_point* marks, double* twoD, double* threeD)
        : marks_(marks), twoD_(twoD), threeD_(threeD) {}
    void physicsStep(sc::Runtime&, float) override {
        const Clock::time_point now = Clock::now();
        *twoD_ += std::chrono::duration<double, std::milli>(marks_[1] - marks_[0]).count();
        *threeD_ += std::chrono::duration<double, std::milli>(now - marks_[1]).count();
    }

  private:
    const Clock::time_point* marks_;
    double* twoD_;
    double* threeD_;
};

// range(0) = 1: the full load; 0: the same scene with no shots spawned, which shows what the
// standing scene (enemies, debris, the truck) costs and allocates on its own.
void BM_StressSixtySeconds(benchmark::State& state) {
    game::stress::StressCounts counts;
    if (state.range(0) == 0) counts.playerShots = counts.enemyShots = 0;
    for (auto _ : state) {
        Clock::time_point marks[2];
        double physics2d = 0, physics3d = 0;  // ms over the run
        game::stress::StressScene scene(counts, [&](sc::Runtime& runtime) {
            runtime.addSubsystem<StepMark>(&marks[0]);
            sc::Physics2DWorld::of(runtime);
            runtime.addSubsystem<StepMark>(&marks[1]);
            sc::Physics3DWorld::of(runtime);
            runtime.addSubsystem<StepEnd>(marks, &physics2d, &physics3d);
        });
        physics2d = physics3d = 0;
        double total = 0, worst = 0, worstSteady = 0;
        long long allocated = 0;
        const int frames = game::stress::StressScene::kFrames - 1;
        for (int i = 0; i < frames; ++i) {
            const long long before = allocations.load(std::memory_order_relaxed);
            const Clock::time_point start = Clock::now();
            scene.frame();
            const double ms = msSince(start);
            allocated += allocations.load(std::memory_order_relaxed) - before;
            total += ms;
            worst = std::max(worst, ms);
            if (i >= kWarmUpFrames) worstSteady = std::max(worstSteady, ms);
        }
        state.counters["frame_mean_ms"] = total / frames;
        state.counters["frame_max_ms"] = worst;
        state.counters["steady_max_ms"] = worstSteady;
        state.counters["physics2d_ms"] = physics2d / frames;
        state.counters["physics3d_ms"] = physics3d / frames;
        state.counters["rest_ms"] = (total - physics2d - physics3d) / frames;
        state.counters["allocs_per_frame"] = static_cast<double>(allocated) / frames;
        state.counters["shots_spawned"] = static_cast<double>(scene.spawner().shotsSpawned());
        state.counters["game_s"] = frames * game::stress::StressScene::kFrame;
    }
}
BENCHMARK(BM_StressSixtySeconds)->ArgName("shots")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

// Kept out of line, so the compiler does not pair a new expression with free() and complain.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
