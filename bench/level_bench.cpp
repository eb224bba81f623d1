// Simulation figures of the busy level (bench/BusyLevel.h), headless:
//   LevelFrame       mean cost of a frame while driving and firing through the level, the time
//                    the same frames spent inside Box2D's Step and Bullet's stepSimulation, and
//                    how many times faster than real time the level runs on one core;
//   AllocationsPerFrame  heap allocations per frame in steady play: the replaced operator new
//                    and the allocation hooks of Box2D and Bullet (AllocationCounter.h);
//   LiveShots/N      frame cost with N live shots looking ahead with their rays;
//   ShotChurn/N      the same with about N alive, each spawned, living its 1 s and destroyed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "BusyLevel.h"
#include "game/gameplay/playerBullet.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics3d/Physics3DWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 175;     // 5 s: the truck is at speed, the first turrets fire
constexpr int kMeasuredFrames = 1050;  // 30 s of play, about 900 world units of road
// 20 s: the allocation count waits until the shots, beams and impacts in flight have reached the
// number they keep; until then the object pool still grows to its working set.
constexpr int kPoolWarmUpFrames = 700;

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_LevelFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> frameCost;
        double total = 0;
        bench::BusyLevel level;
        level.frame();
        level.driveAndFire();
        level.frames(kWarmUpFrames);
        // Box2D's Step and Bullet's stepSimulation timed inside the same frames.
        sc::EngineStopwatch& engine2d = sc::Physics2DWorld::of(level.runtime()).engineTime();
        sc::EngineStopwatch& engine3d = sc::Physics3DWorld::of(level.runtime()).engineTime();
        engine2d.setOn(true);
        engine3d.setOn(true);
        const double engineBefore = engine2d.seconds() + engine3d.seconds();
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const Clock::time_point start = Clock::now();
            level.frame();
            frameCost.push_back(microseconds(Clock::now() - start));
            total += frameCost.back();
        }
        const double engine = (engine2d.seconds() + engine3d.seconds() - engineBefore) * 1e6;
        state.counters["bodies2d"] =
            static_cast<double>(sc::Physics2DWorld::of(level.runtime()).engineBodyCount());
        state.counters["frame_us"] = total / kMeasuredFrames;
        state.counters["median_frame_us"] = median(frameCost);
        state.counters["physics_us"] = engine / kMeasuredFrames;
        state.counters["frame_over_physics"] = engine > 0 ? total / engine : 0;
        state.counters["realtime_factor"] = kMeasuredFrames * bench::kFrame / (total * 1e-6);
    }
}
BENCHMARK(BM_LevelFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AllocationsPerFrame(benchmark::State& state) {
    using bench::AllocationCounter;
    AllocationCounter::install();
    for (auto _ : state) {
        // Box2D's hook is live: building the level and its first frames allocate through it.
        AllocationCounter::start();
        bench::BusyLevel level;
        level.frame();
        level.driveAndFire();
        level.frames(kWarmUpFrames);
        AllocationCounter::stop();
        state.counters["box2d_warmup_allocs"] = static_cast<double>(AllocationCounter::box2d);
        // The pool's growth: the frames between the usual warm-up and the pool's.
        AllocationCounter::start();
        level.frames(kPoolWarmUpFrames - kWarmUpFrames);
        AllocationCounter::stop();
        state.counters["growth_allocs_per_frame"] =
            static_cast<double>(AllocationCounter::operatorNew + AllocationCounter::box2d +
                                AllocationCounter::bullet) /
            (kPoolWarmUpFrames - kWarmUpFrames);
        const std::size_t buffersBefore = sc::Object::liveBufferCount();
        const std::size_t objectsBefore = sc::Object::liveCount();
        AllocationCounter::start();
        level.frames(kMeasuredFrames);
        AllocationCounter::stop();
        const auto perFrame = [](long n) { return static_cast<double>(n) / kMeasuredFrames; };
        state.counters["allocs_per_frame"] =
            perFrame(AllocationCounter::operatorNew + AllocationCounter::box2d + AllocationCounter::bullet);
        state.counters["new_per_frame"] = perFrame(AllocationCounter::operatorNew);
        state.counters["box2d_per_frame"] = perFrame(AllocationCounter::box2d);
        state.counters["bullet_per_frame"] = perFrame(AllocationCounter::bullet);
        // What a soak test watches: live objects and pooled buffers over the run, free blocks at its end.
        state.counters["objects_growth"] =
            static_cast<double>(sc::Object::liveCount()) - static_cast<double>(objectsBefore);
        state.counters["buffers_growth"] =
            static_cast<double>(sc::Object::liveBufferCount()) - static_cast<double>(buffersBefore);
        state.counters["free_blocks"] = static_cast<double>(sc::Object::pooledBlockCount());
        // The busy level has no 3D body, so Bullet's world does not exist yet: making it shows
        // that Bullet's allocations are seen too (through the physics3d pool's heap blocks, which
        // come from operator new, or Bullet's hook if the pool is not in).
        AllocationCounter::start();
        sc::Physics3DWorld::of(level.runtime());
        AllocationCounter::stop();
        state.counters["bullet_world_allocs"] =
            static_cast<double>(AllocationCounter::bullet + AllocationCounter::operatorNew);
    }
}
BENCHMARK(BM_AllocationsPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// N vulcan shots in the open air above a floor, each living for the whole run and casting its
// look-ahead ray every frame.
void BM_LiveShots(benchmark::State& state) {
    const int shots = static_cast<int>(state.range(0));
    bench::BusyLevel level(bench::BusyLevel::Fill::Empty);
    level.box("Ground", "Path", "Default", {0, -8.7f}, {4000, 1});
    sc::SceneObject* camera = level.runtime().createObject("Main Camera");
    camera->AddComponent<game::gamePlayHandler>();
    // The player's truck, parked: the shots read its hit mask.
    sc::SceneObject* truck = level.runtime().createObject("Truck");
    truck->transform().setPosition(sc::Vec3(-500, 0, 0));
    auto* controller = truck->AddComponent<game::TruckController>();
    controller->bulletHitMask = sc::LayerMask{(1u << 0) | (1u << 8)};
    controller->setEnabled(false);
    const sc::TemplateRef shot = level.templ("weapons/vulcan_shot");
    for (int i = 0; i < shots; ++i) {
        const sc::Vec3 at(static_cast<float>(i % 100) * 3, 5 + static_cast<float>(i / 100) * 2, 0);
        sc::SceneObject* o = level.runtime().Instantiate(shot, at, sc::quatFromEuler(sc::Vec3(0, 90, 0)));
        auto* bullet = o->GetComponentInChildren<game::playerBullet>();
        bullet->lifeTime = 1e6f;
        bullet->force = -0.01f;
    }
    level.frames(3);
    for (auto _ : state)
        level.frame();
    state.counters["shots"] = shots;
    state.SetItemsProcessed(state.iterations() * shots);
}
BENCHMARK(BM_LiveShots)->Arg(10)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// About N vulcan shots alive at once, each made from the real template and living its lifetime
// (1 s: a shot that hits nothing) before it destroys itself: every frame spawns and destroys
// N / 35 of them, as a long burst of fire does.
void BM_ShotChurn(benchmark::State& state) {
    const int shots = static_cast<int>(state.range(0));
    bench::BusyLevel level(bench::BusyLevel::Fill::Empty);
    level.box("Ground", "Path", "Default", {0, -8.7f}, {4000, 1});
    sc::SceneObject* camera = level.runtime().createObject("Main Camera");
    camera->AddComponent<game::gamePlayHandler>();
    sc::SceneObject* truck = level.runtime().createObject("Truck");
    truck->transform().setPosition(sc::Vec3(-500, 0, 0));
    auto* controller = truck->AddComponent<game::TruckController>();
    controller->bulletHitMask = sc::LayerMask{(1u << 0) | (1u << 8)};
    controller->setEnabled(false);
    const sc::TemplateRef shot = level.templ("weapons/vulcan_shot");
    int made = 0;
    const auto spawn = [&] {
        const sc::Vec3 at(static_cast<float>(made % 100) * 3, 5 + static_cast<float>(made / 100 % 20) * 2, 0);
        ++made;
        sc::SceneObject* o = level.runtime().Instantiate(shot, at, sc::quatFromEuler(sc::Vec3(0, 90, 0)));
        auto* bullet = o->GetComponentInChildren<game::playerBullet>();
        bullet->force = -0.01f;
        return bullet->lifeTime;
    };
    const double perFrame = shots * bench::kFrame / spawn();
    double due = 0;
    const auto frame = [&] {
        for (due += perFrame; due >= 1; due -= 1)
            spawn();
        level.frame();
    };
    // Two lifetimes: the number alive has settled and the object pool holds its working set.
    for (int i = 0; i < 70; ++i)
        frame();
    for (auto _ : state)
        frame();
    state.counters["shots"] = shots;
}
BENCHMARK(BM_ShotChurn)->Arg(10)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
