// Rendering in a 1280 × 720 window with the OpenGL renderer. Needs a display: bench.sh runs it
// under Xvfb on Mesa's software renderer.
//   RenderFrame     the busy level (bench/BusyLevel.h): the median time of a whole frame (game,
//                   draw, swap) while driving and firing, the CPU time the game thread spent on
//                   it, and the draw calls of the busiest frame. Run on its own through the whole
//                   level, it is the program whose peak resident memory bench.sh reports.
//   ThemeLevel10    Theme2 level 10 as the program plays it (app/GameSession, the autoplay, one
//                   frame of game time per frame): at its busiest moment, the two seconds with
//                   the most draw calls, the median CPU time of a frame over every thread of the
//                   process (the software renderer's too) and its wall time; the draw calls of
//                   the busiest frame of the level.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "BusyLevel.h"
#include "app/GameSession.h"
#include "app/PlatformModules.h"
#include "app/WindowDisplayBackend.h"
#include "platform/audio/ClipStore.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayService.h"
#include "platform/physics3d/Physics3DWorld.h"
#include "platform/render/MeshTriangles.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/render/gl/GLRenderer.h"
#include "platform/storage/DataDir.h"
#include "platform/ui/UiSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 175;
constexpr int kMeasuredFrames = 700;  // 20 s of play

double threadCpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

double processCpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::unique_ptr<sc::Window> openWindow() {
    sc::WindowSettings settings;
    settings.vsync = false;
    return sc::Window::create(settings);
}

void BM_RenderFrame(benchmark::State& state) {
    std::unique_ptr<sc::Window> window = openWindow();
    if (!window) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        sc::RenderSystem* render = nullptr;
        bench::BusyLevel level(bench::BusyLevel::Fill::Level, [&](sc::Runtime& runtime) {
            runtime.addSubsystem<sc::DisplayService>();
            render = &runtime.addSubsystem<sc::RenderSystem>(sc::GLRenderer::create());
            runtime.addSubsystem<sc::UiSystem>();
            sc::Physics3DWorld::of(runtime).setMeshShapeSource(sc::meshTriangles);
        });
        sc::SceneObject& camera = level.level().gameObject();
        auto follow = [&] {
            if (game::TruckController* truck = level.truck()) {
                const sc::Vec3 p = truck->transform().position();
                camera.transform().setPosition(sc::Vec3(p.x + 6, p.y + 3, -28));
            }
        };
        level.frame();
        level.driveAndFire();
        for (int i = 0; i < kWarmUpFrames; ++i) {
            follow();
            level.frame();
            window->pollEvents();
            window->swap();
        }
        std::vector<double> wall, cpu;
        std::uint32_t mostDrawCalls = 0;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const Clock::time_point start = Clock::now();
            const double cpuStart = threadCpuMicroseconds();
            follow();
            level.frame();
            window->pollEvents();
            window->swap();
            cpu.push_back(threadCpuMicroseconds() - cpuStart);
            wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            mostDrawCalls = std::max(mostDrawCalls, render->renderer().lastFrameStats().drawCalls);
        }
        // SC_BENCH_SCREENSHOT=file.png keeps the last frame, to see what was measured.
        if (const char* shot = std::getenv("SC_BENCH_SCREENSHOT")) {
            follow();
            level.frame();
            sc::writePng(window->readPixels(), shot);
        }
        state.counters["frame_ms"] = median(wall);
        state.counters["thread_cpu_ms"] = median(cpu) * 1e-3;
        state.counters["draw_calls"] = mostDrawCalls;
    }
}
BENCHMARK(BM_RenderFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr float kGameFrame = 1.0f / 35.0f;
constexpr int kLongestRun = 35 * 90;     // frames
constexpr int kBusiestStretch = 35 * 2;  // frames

void BM_ThemeLevel10(benchmark::State& state) {
    std::unique_ptr<sc::Window> window = openWindow();
    if (!window) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("sc-render-bench-" + std::to_string(::getpid()));
    sc::app::registerPlatformTypes();
    // The sounds come from the cache folder as in the program (the first run fills it).
    sc::ClipStore::setDiskFolder(std::filesystem::path(sc::defaultCacheDir()) / "sounds");
    sc::app::LaunchOptions options;
    options.contentDir = SC_CONTENT_DIR;
    options.scene = "Theme2";
    options.level = 10;
    options.truck = 0;
    options.autoplay = true;
    options.adsMode = "never";
    options.dataDir = data.string();
    options.logLevel = sc::LogLevel::Off;
    sc::log::setCapture([](sc::LogLevel, std::string_view) {});
    for (auto _ : state) {
        std::vector<double> cpu, wall, drawCalls;
        {
            sc::RenderSystem* render = nullptr;
            sc::app::GameSession session(options, [&](sc::Runtime& runtime) {
                const sc::PixelSize size = window->drawableSize();
                sc::app::addPresentationModules(runtime,
                                                std::make_unique<sc::app::WindowDisplayBackend>(*window),
                                                sc::GLRenderer::create());
                runtime.subsystem<sc::DisplayService>()->setScreenSize(size.width, size.height);
                render = runtime.subsystem<sc::RenderSystem>();
            });
            sc::Runtime& runtime = session.runtime();
            while (!runtime.quitRequested() && static_cast<int>(cpu.size()) < kLongestRun) {
                const Clock::time_point start = Clock::now();
                const double cpuStart = processCpuMicroseconds();
                window->pollEvents();
                session.beforeFrame();
                runtime.frame(kGameFrame);
                window->swap();
                cpu.push_back((processCpuMicroseconds() - cpuStart) * 1e-3);
                wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                drawCalls.push_back(render->renderer().lastFrameStats().drawCalls);
            }
            // SC_BENCH_SCREENSHOT=file.png keeps the last frame, to see what was measured.
            if (const char* shot = std::getenv("SC_BENCH_SCREENSHOT")) {
                runtime.frame(kGameFrame);
                sc::writePng(window->readPixels(), shot);
            }
        }
        if (cpu.empty()) {
            state.SkipWithError("the level ran no frame");
            break;
        }
        // The busiest moment: the stretch of frames with the most draw calls in all.
        const std::size_t stretch = std::min<std::size_t>(kBusiestStretch, cpu.size());
        std::size_t busiest = 0;
        double most = -1;
        for (std::size_t i = 0; i + stretch <= cpu.size(); ++i) {
            const double sum =
                std::accumulate(drawCalls.begin() + static_cast<std::ptrdiff_t>(i),
                                drawCalls.begin() + static_cast<std::ptrdiff_t>(i + stretch), 0.0);
            if (sum > most) {
                most = sum;
                busiest = i;
            }
        }
        auto part = [&](const std::vector<double>& v) {
            return std::vector<double>(v.begin() + static_cast<std::ptrdiff_t>(busiest),
                                       v.begin() + static_cast<std::ptrdiff_t>(busiest + stretch));
        };
        state.counters["frames"] = static_cast<double>(cpu.size());
        state.counters["busiest_from_s"] = static_cast<double>(busiest) * kGameFrame;
        state.counters["busiest_cpu_ms"] = median(part(cpu));
        state.counters["busiest_wall_ms"] = median(part(wall));
        state.counters["whole_cpu_ms"] = median(cpu);
        state.counters["draw_calls"] = *std::max_element(drawCalls.begin(), drawCalls.end());
    }
    sc::log::setCapture(nullptr);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_ThemeLevel10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
