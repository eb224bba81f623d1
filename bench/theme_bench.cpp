// The real levels, headless, as the program runs them (app/GameSession):
//   ThemeLevel/L   a Theme2 level driven by the autoplay from start to end (or 90 s): median frame
//                  cost, the raw Box2D + Bullet steps of the same worlds from the middle of the run,
//                  and how many times faster than real time the level runs on one core;
//   ThemeLoad      content files to the first frame of Theme2 (all five levels are in the scene);
//   MenuStart      content files to the first frame of the main menu (no splash, no loader).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/GameSession.h"
#include "app/PlatformModules.h"
#include "platform/core/Log.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics3d/Physics3DWorld.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 35.0f;
constexpr int kLongestRun = 35 * 90;  // frames

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

sc::app::LaunchOptions options(const std::string& scene, int level) {
    sc::app::registerPlatformTypes();
    sc::app::LaunchOptions o;
    o.headless = true;
    o.contentDir = SC_CONTENT_DIR;
    o.scene = scene;
    if (level > 0) {
        o.level = level;
        o.truck = 0;
        o.autoplay = true;
    }
    o.logLevel = sc::LogLevel::Off;
    return o;
}

void BM_ThemeLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    sc::log::setCapture([](sc::LogLevel, std::string_view) {});
    for (auto _ : state) {
        std::vector<double> frameCost;
        double total = 0;
        {
            sc::app::GameSession session(options("Theme2", level), sc::app::addHeadlessModules);
            sc::Runtime& runtime = session.runtime();
            while (!runtime.quitRequested() && static_cast<int>(frameCost.size()) < kLongestRun) {
                const Clock::time_point start = Clock::now();
                session.beforeFrame();
                runtime.frame(kFrame);
                frameCost.push_back(microseconds(Clock::now() - start));
                total += frameCost.back();
            }
        }
        const int frames = static_cast<int>(frameCost.size());
        std::vector<double> rawStep;
        {
            sc::app::GameSession session(options("Theme2", level), sc::app::addHeadlessModules);
            sc::Runtime& runtime = session.runtime();
            for (int i = 0; i < frames / 2; ++i) {
                session.beforeFrame();
                runtime.frame(kFrame);
            }
            sc::Physics2DWorld& world2d = sc::Physics2DWorld::of(runtime);
            sc::Physics3DWorld& world3d = sc::Physics3DWorld::of(runtime);
            const float dt = runtime.clock().fixedDeltaTime;
            const int steps = static_cast<int>(frames * kFrame / dt);
            for (int i = 0; i < steps; ++i) {
                const Clock::time_point start = Clock::now();
                world2d.stepEngineOnly(dt);
                world3d.stepEngineOnly(dt);
                rawStep.push_back(microseconds(Clock::now() - start));
            }
            state.counters["bodies2d"] = world2d.engineBodyCount();
            state.counters["components"] = static_cast<double>(runtime.componentCount());
        }
        const double frame = median(frameCost);
        const double raw = median(rawStep) * 50.0 / 35.0;
        state.counters["frames"] = frames;
        state.counters["frame_us"] = frame;
        state.counters["raw_physics_us"] = raw;
        state.counters["frame_over_raw"] = raw > 0 ? frame / raw : 0;
        state.counters["realtime_factor"] = frames * kFrame / (total * 1e-6);
    }
    sc::log::setCapture(nullptr);
}
BENCHMARK(BM_ThemeLevel)->DenseRange(2, 10, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

void loadToFirstFrame(benchmark::State& state, const std::string& scene, int level) {
    sc::log::setCapture([](sc::LogLevel, std::string_view) {});
    for (auto _ : state) {
        sc::app::GameSession session(options(scene, level), sc::app::addHeadlessModules);
        session.runtime().frame(kFrame);
    }
    sc::log::setCapture(nullptr);
}

void BM_ThemeLoad(benchmark::State& state) {
    loadToFirstFrame(state, "Theme2", 2);
}
BENCHMARK(BM_ThemeLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MenuStart(benchmark::State& state) {
    loadToFirstFrame(state, "Menu_New", 0);
}
BENCHMARK(BM_MenuStart)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
