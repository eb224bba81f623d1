// The instant restart, headless, as the program runs a level (app/GameSession):
//   LevelRestart/L   level L is playing with its ghost (recorded by a first autoplay run on a temp
//                    data folder); R is pressed and the frames run until the level is playing
//                    again (a new level controller whose clock runs, the ghost up). Reports the
//                    CPU time of those frames (restart_ms, median of the repetitions), how many
//                    frames it took, and what a player waits at 35 frames a second (player_ms: the
//                    frames' time plus that work). The goal is player_ms under 500.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/GameSession.h"
#include "app/PlatformModules.h"
#include "game/gameplay/GhostTruck.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 35.0f;
constexpr int kRestarts = 15;

sc::app::LaunchOptions options(int level, bool autoplay, const std::string& dataDir) {
    sc::app::registerPlatformTypes();
    sc::app::LaunchOptions o;
    o.headless = true;
    o.contentDir = SC_CONTENT_DIR;
    o.dataDir = dataDir;
    o.level = level;
    o.truck = 0;
    o.autoplay = autoplay;
    o.logLevel = sc::LogLevel::Off;
    return o;
}

void step(sc::app::GameSession& session) {
    session.beforeFrame();
    session.runtime().frame(kFrame);
}

bool playing(const sc::Ref<game::gamePlayHandler>& before, sc::Runtime& runtime) {
    const game::gamePlayHandler* now = game::gamePlayHandler::Instance();
    return !before && now && now->clockTime() > 0 && sc::Time::timeScale() > 0 &&
           runtime.FindObjectOfType<game::GhostTruck>();
}

void BM_LevelRestart(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    sc::log::setCapture([](sc::LogLevel, std::string_view) {});
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sc_restart_bench_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    for (auto _ : state) {
        {
            sc::Registry::resetClassState();
            sc::app::GameSession recording(options(level, true, dir.string()), sc::app::addHeadlessModules);
            for (int i = 0; i < 35 * 200 && !recording.runtime().quitRequested(); ++i)
                step(recording);
        }
        sc::Registry::resetClassState();
        sc::app::GameSession session(options(level, false, dir.string()), sc::app::addHeadlessModules);
        sc::Runtime& runtime = session.runtime();
        for (int i = 0; i < 35; ++i)
            step(session);
        std::vector<double> work, frames;
        for (int r = 0; r < kRestarts; ++r) {
            const sc::Ref<game::gamePlayHandler> before = game::gamePlayHandler::Instance();
            session.input().push(sc::InputEvent{sc::InputEvent::Type::KeyDown, "r"});
            int count = 0;
            const Clock::time_point start = Clock::now();
            do {
                step(session);
                if (count == 0) session.input().push(sc::InputEvent{sc::InputEvent::Type::KeyUp, "r"});
                ++count;
            } while (!playing(before, runtime) && count < 35 * 5);
            work.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            frames.push_back(count);
            for (int i = 0; i < 10; ++i)
                step(session);
        }
        std::sort(work.begin(), work.end());
        std::sort(frames.begin(), frames.end());
        const double median = work[work.size() / 2];
        state.counters["restart_ms"] = median;
        state.counters["restart_frames"] = frames[frames.size() / 2];
        state.counters["player_ms"] = frames.back() * kFrame * 1000.0 + work.back();
    }
    std::filesystem::remove_all(dir);
    sc::log::setCapture(nullptr);
}
BENCHMARK(BM_LevelRestart)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
