// The real levels, headless, as the program runs them (app/GameSession):
//   ThemeLevel/L   a Theme2 level driven by the autoplay from start to end (or 90 s): mean frame
//                  cost after the first second and the time the same frames spent inside Box2D's
//                  Step and Bullet's stepSimulation;
//   ThemeLoad      content files to the first frame of Theme2 (all five levels are in the scene);
//   MenuStart      content files to the first frame of the main menu (no splash, no loader).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/GameSession.h"
#include "app/PlatformModules.h"
#include "platform/audio/ClipStore.h"
#include "platform/core/Log.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics3d/Physics3DWorld.h"
#include "platform/storage/DataDir.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 35.0f;
constexpr int kLongestRun = 35 * 90;  // frames
// The first second (the level's first shots, meshes and sounds) is left out of the ratio; the
// whole-process figure of bench.sh counts it.
constexpr std::size_t kSettling = 35;  // frames

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

sc::app::LaunchOptions options(const std::string& scene, int level) {
    sc::app::registerPlatformTypes();
    // The sounds come from the cache folder as in the program (the first run fills it).
    sc::ClipStore::setDiskFolder(std::filesystem::path(sc::defaultCacheDir()) / "sounds");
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
        double engine = 0;  // s inside Box2D's Step and Bullet's stepSimulation
        {
            sc::app::GameSession session(options("Theme2", level), sc::app::addHeadlessModules);
            sc::Runtime& runtime = session.runtime();
            sc::EngineStopwatch& engine2d = sc::Physics2DWorld::of(runtime).engineTime();
            sc::EngineStopwatch& engine3d = sc::Physics3DWorld::of(runtime).engineTime();
            engine2d.setOn(true);
            engine3d.setOn(true);
            double engineBefore = 0;
            while (!runtime.quitRequested() && static_cast<int>(frameCost.size()) < kLongestRun) {
                if (frameCost.size() == kSettling) engineBefore = engine2d.seconds() + engine3d.seconds();
                const Clock::time_point start = Clock::now();
                session.beforeFrame();
                runtime.frame(kFrame);
                frameCost.push_back(microseconds(Clock::now() - start));
                if (frameCost.size() > kSettling) total += frameCost.back();
            }
            engine = engine2d.seconds() + engine3d.seconds() - engineBefore;
            state.counters["bodies2d"] = sc::Physics2DWorld::of(runtime).engineBodyCount();
            state.counters["components"] = static_cast<double>(runtime.componentCount());
        }
        const int frames = static_cast<int>(frameCost.size());
        const int counted = std::max(frames - static_cast<int>(kSettling), 1);
        state.counters["frames"] = frames;
        state.counters["frame_us"] = total / counted;
        state.counters["median_frame_us"] = median(frameCost);
        state.counters["physics_us"] = engine * 1e6 / counted;
        state.counters["frame_over_physics"] = engine > 0 ? total * 1e-6 / engine : 0;
    }
    sc::log::setCapture(nullptr);
}
BENCHMARK(BM_ThemeLevel)->DenseRange(1, 10, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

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
