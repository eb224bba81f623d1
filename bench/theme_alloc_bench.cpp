// Heap allocations per frame in steady play of a real level, headless, as the program runs it
// (app/GameSession): Theme2 levels 2 and 10 driven by the autoplay (bench.sh shows level 10),
// each from cold pools. After a warm-up the counted frames run to the level's end (or 90 s):
// calls of the replaced operator new (which also serves the physics3d pool's heap blocks),
// Box2D's hook and Bullet's own hook (AllocationCounter.h).
#include <benchmark/benchmark.h>
#include <algorithm>

#include <string>

#include "AllocationCounter.h"
#include "app/GameSession.h"
#include "app/PlatformModules.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics3d/BulletPool.h"
#include "platform/physics3d/Physics3DWorld.h"
#include "platform/physics3d/Rigidbody.h"

namespace {

constexpr float kFrame = 1.0f / 35.0f;
constexpr int kLongestRun = 35 * 90;  // frames
// 20 s: the first waves of enemies and debris have come and gone, so the object pool and
// Bullet's pool hold their working sets.
constexpr int kWarmUpFrames = 700;

sc::app::LaunchOptions levelOptions(int level) {
    sc::app::registerPlatformTypes();
    sc::app::LaunchOptions o;
    o.headless = true;
    o.contentDir = SC_CONTENT_DIR;
    o.scene = "Theme2";
    o.level = level;
    o.truck = 0;
    o.autoplay = true;
    o.logLevel = sc::LogLevel::Off;
    return o;
}

void BM_ThemeLevelAllocations(benchmark::State& state) {
    using bench::AllocationCounter;
    const int level = static_cast<int>(state.range(0));
    AllocationCounter::install();
    sc::log::setCapture([](sc::LogLevel, std::string_view) {});
    for (auto _ : state) {
        // Each level from cold pools, whichever level ran before it in this program.
        sc::Object::releasePooledMemory();
        sc::BulletPool::releaseFreeBlocks();
        sc::app::GameSession session(levelOptions(level), sc::app::addHeadlessModules);
        sc::Runtime& runtime = session.runtime();
        int frame = 0;
        const auto play = [&](int until) {
            for (; frame < until && !runtime.quitRequested(); ++frame) {
                session.beforeFrame();
                runtime.frame(kFrame);
            }
        };
        play(kWarmUpFrames);
        const int warm = frame;
        const std::size_t poolBefore = sc::BulletPool::heapAllocationCount();
        const sc::Physics3DWorld& world3d = sc::Physics3DWorld::of(runtime);
        const double bodiesBefore = static_cast<double>(world3d.bodyCount());
        AllocationCounter::start();
        play(kLongestRun);
        AllocationCounter::stop();
        const double counted = frame > warm ? frame - warm : 1;
        const auto perFrame = [&](double n) { return n / counted; };
        state.counters["frames"] = counted;
        state.counters["allocs_per_frame"] =
            perFrame(AllocationCounter::operatorNew + AllocationCounter::box2d + AllocationCounter::bullet);
        state.counters["new_per_frame"] = perFrame(AllocationCounter::operatorNew);
        state.counters["box2d_per_frame"] = perFrame(AllocationCounter::box2d);
        state.counters["bullet_per_frame"] = perFrame(AllocationCounter::bullet);
        // Debris stays where it fell: the 3D world only grows, and a new body's memory is new.
        state.counters["bodies3d_growth"] = static_cast<double>(world3d.bodyCount()) - bodiesBefore;
        state.counters["bodies3d"] = static_cast<double>(world3d.bodyCount());
        // Dynamic bodies Bullet still steps at the end: debris at rest should be asleep.
        const auto awake =
            std::count_if(world3d.bodies().begin(), world3d.bodies().end(),
                          [](const sc::Rigidbody* b) { return !b->isKinematic && !b->IsSleeping(); });
        state.counters["bodies3d_awake"] = static_cast<double>(awake);
        // The part of the operator new calls that were Bullet's pool growing.
        state.counters["bullet_pool_per_frame"] =
            perFrame(static_cast<double>(sc::BulletPool::heapAllocationCount() - poolBefore));
    }
    sc::log::setCapture(nullptr);
}
BENCHMARK(BM_ThemeLevelAllocations)->Arg(2)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
