// Rendering the busy level (bench/BusyLevel.h) in a 1280 × 720 window with the OpenGL renderer:
// the median time of a whole frame (game, draw, swap) while driving and firing, the CPU time the
// game thread spent on it, and the draw calls of the busiest frame. Needs a display: bench.sh
// runs it under Xvfb on Mesa's software renderer. Run through the whole level, it is also the
// program whose peak resident memory bench.sh reports.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "BusyLevel.h"
#include "platform/display/DisplayService.h"
#include "platform/physics3d/Physics3DWorld.h"
#include "platform/render/MeshTriangles.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/render/gl/GLRenderer.h"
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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_RenderFrame(benchmark::State& state) {
    sc::WindowSettings settings;
    settings.vsync = false;
    std::unique_ptr<sc::Window> window = sc::Window::create(settings);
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

}  // namespace

BENCHMARK_MAIN();
