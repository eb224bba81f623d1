#!/usr/bin/env bash
# Builds Release, runs every benchmark and prints one table: figure, value, goal, met.
# README.md ("Performance") says how each figure is produced.
set -euo pipefail
cd "$(dirname "$0")"
build=build
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j8 >/dev/null

echo "running the benchmarks (a few minutes)..." >&2
# Repeated, the table takes the median of the repetitions: the machine may be busy.
"$build/bench/level_bench" --benchmark_repetitions=5 --benchmark_out="$out/level.json" \
    --benchmark_out_format=json >/dev/null
"$build/bench/theme_bench" --benchmark_out="$out/theme.json" --benchmark_out_format=json >/dev/null
for b in "$build"/bench/*_bench; do
    case "$(basename "$b")" in level_bench | render_bench | theme_bench) continue ;; esac
    "$b" --benchmark_out="$out/$(basename "$b").json" --benchmark_out_format=json >/dev/null
done

# Rendering and memory: a 1280 x 720 window on Xvfb, drawn by Mesa's software renderer.
# SDL picks its X11 driver there, as in the screenshot tests.
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -v -o "$out/render.time" \
    "$build/bench/render_bench" --benchmark_filter=RenderFrame --benchmark_out="$out/render.json" \
    --benchmark_out_format=json >/dev/null 2>"$out/render.err" || true
# Theme2 level 10 played through the program's own session, measured at its busiest moment.
xvfb-run -a -s "-screen 0 1280x720x24" \
    "$build/bench/render_bench" --benchmark_filter=ThemeLevel10 --benchmark_out="$out/render10.json" \
    --benchmark_out_format=json >/dev/null 2>>"$out/render.err" || true
# The same on two cores, as a small machine without a GPU has them: llvmpipe gets two threads.
if command -v taskset >/dev/null && [ "$(nproc)" -ge 2 ]; then
    LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" \
        "$build/bench/render_bench" --benchmark_filter=ThemeLevel10 --benchmark_out="$out/render10two.json" \
        --benchmark_out_format=json >/dev/null 2>>"$out/render.err" || true
fi

# A windowed run through the busiest real level, as fast as the renderer goes (screenshot mode
# steps one frame of game time per frame without waiting): peak memory and CPU per frame.
windowFrames=2100
xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -v -o "$out/level.time" \
    "$build/app/steelconvoy" --scene Theme2 --level 10 --truck 0 --autoplay --size 1280x720 \
    --frames $windowFrames --screenshot "$out/level.png" --log-level off >/dev/null 2>&1 || true
echo "$windowFrames" >"$out/level.frames"

# Start-up: the program from launch to its first frame, headless, the splash and loader waits
# play no part there.
python3 - "$build/app/steelconvoy" "$out" <<'EOF'
import json, subprocess, sys, time, statistics
app, out = sys.argv[1], sys.argv[2]
def run(args):
    t = time.perf_counter()
    subprocess.run([app, "--headless", "--log-level", "off", "--frames", "1"] + args, check=True)
    return (time.perf_counter() - t) * 1000
run([])  # warms the disk cache
startup = statistics.median(run([]) for _ in range(9))
json.dump({"startup_ms": startup}, open(out + "/startup.json", "w"))
EOF

python3 - "$out" <<'EOF'
import json, os, re, sys
out = sys.argv[1]

def bench(file, name, counter):
    path = os.path.join(out, file)
    if not os.path.exists(path):
        return None
    rows = json.load(open(path))["benchmarks"]
    for wanted in (name + "_median", name):
        for r in rows:
            if r.get("name") == wanted and counter in r:
                return r[counter]
    return None

lvl = "level.json"
frame = bench(lvl, "BM_LevelFrame/iterations:1", "frame_us")
raw = bench(lvl, "BM_LevelFrame/iterations:1", "raw_physics_us")
ratio = bench(lvl, "BM_LevelFrame/iterations:1", "frame_over_raw")
speed = bench(lvl, "BM_LevelFrame/iterations:1", "realtime_factor")
allocs = bench(lvl, "BM_AllocationsPerFrame/iterations:1", "allocs_per_frame")
allocsReal = bench("theme_alloc_bench.json", "BM_ThemeLevelAllocations/10/iterations:1", "allocs_per_frame")
shots = {n: bench(lvl, f"BM_LiveShots/{n}", "real_time") for n in (10, 100, 1000)}
perShot = None
if all(shots.values()):
    perShot = max((shots[100] - shots[10]) / 90, (shots[1000] - shots[10]) / 990)
render = bench("render.json", "BM_RenderFrame/iterations:1", "frame_ms")
renderCpu = bench("render.json", "BM_RenderFrame/iterations:1", "thread_cpu_ms")
draws = bench("render.json", "BM_RenderFrame/iterations:1", "draw_calls")
r10 = "BM_ThemeLevel10/iterations:1"
busyCpu = bench("render10.json", r10, "busiest_cpu_ms")
busyWall = bench("render10.json", r10, "busiest_wall_ms")
wholeCpu = bench("render10.json", r10, "whole_cpu_ms")
draws10 = bench("render10.json", r10, "draw_calls")
twoCpu = bench("render10two.json", r10, "busiest_cpu_ms")
twoWall = bench("render10two.json", r10, "busiest_wall_ms")
twoWhole = bench("render10two.json", r10, "whole_cpu_ms")
rss = None
try:
    m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", open(os.path.join(out, "render.time")).read())
    rss = int(m.group(1)) / 1024 if m else None
except OSError:
    pass
startup = json.load(open(os.path.join(out, "startup.json")))["startup_ms"]

def timeFile(name):
    try:
        text = open(os.path.join(out, name)).read()
    except OSError:
        return {}
    values = {}
    for key, pattern in (("rss", r"Maximum resident set size \(kbytes\): (\d+)"),
                         ("user", r"User time \(seconds\): ([\d.]+)"),
                         ("sys", r"System time \(seconds\): ([\d.]+)"),
                         ("wall", r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): ([\d:.]+)")):
        m = re.search(pattern, text)
        if m:
            v = m.group(1)
            if key == "wall":
                parts = [float(x) for x in v.split(":")]
                v = sum(x * 60 ** i for i, x in enumerate(reversed(parts)))
            values[key] = float(v)
    return values

# The busiest Theme2 level: the one with the dearest frame.
busiest, themeFrame = None, None
for n in (2, 4, 6, 8, 10):
    f = bench("theme.json", f"BM_ThemeLevel/{n}/iterations:1", "frame_us")
    if f is not None and (themeFrame is None or f > themeFrame):
        busiest, themeFrame = n, f
tl = f"BM_ThemeLevel/{busiest}/iterations:1"
themeRaw = bench("theme.json", tl, "raw_physics_us")
themeRatio = bench("theme.json", tl, "frame_over_raw")
themeSpeed = bench("theme.json", tl, "realtime_factor")
themeLoad = bench("theme.json", "BM_ThemeLoad/iterations:10", "real_time")
menuStart = bench("theme.json", "BM_MenuStart/iterations:10", "real_time")
restart = {n: bench("restart_bench.json", f"BM_LevelRestart/{n}/iterations:1", "player_ms") for n in (1, 10)}
restartWork = {n: bench("restart_bench.json", f"BM_LevelRestart/{n}/iterations:1", "restart_ms") for n in (1, 10)}
lt = timeFile("level.time")
frames = int(open(os.path.join(out, "level.frames")).read())
levelCpu = (lt["user"] + lt["sys"]) / frames * 1000 if "user" in lt else None
levelWall = lt["wall"] / frames * 1000 if "wall" in lt else None
levelRss = lt["rss"] / 1024 if "rss" in lt else None

level = "busy test level"
real = f"Theme2 level {busiest}"
rows = [
    (f"1 frame cost, {real}, autoplay", themeFrame, "µs", None, None),
    (f"1 raw Box2D + Bullet of that frame, {real}", themeRaw, "µs", None, None),
    (f"1 frame / raw physics, {real}", themeRatio, "×", 2, "le"),
    (f"1 simulated speed, one core, {real}", themeSpeed, "×", 500, "ge"),
]
# Level 10 is the workload the goals name; shown too when another level is dearer.
if busiest != 10:
    t10 = "BM_ThemeLevel/10/iterations:1"
    rows += [
        ("1 frame cost, Theme2 level 10, autoplay", bench("theme.json", t10, "frame_us"), "µs", None, None),
        ("1 raw Box2D + Bullet of that frame, Theme2 level 10", bench("theme.json", t10, "raw_physics_us"),
         "µs", None, None),
        ("1 frame / raw physics, Theme2 level 10", bench("theme.json", t10, "frame_over_raw"), "×", 2, "le"),
        ("1 simulated speed, one core, Theme2 level 10", bench("theme.json", t10, "realtime_factor"), "×", 500,
         "ge"),
    ]
rows += [
    (f"1 frame cost, {level}", frame, "µs", None, None),
    (f"1 raw Box2D + Bullet of that frame, {level}", raw, "µs", None, None),
    (f"1 frame / raw physics, {level}", ratio, "×", 2, "le"),
    (f"1 simulated speed, one core, {level}", speed, "×", 500, "ge"),
    (f"2 heap allocations per frame, steady play, {level}", allocs, "", 0, "le"),
    ("2 heap allocations per frame, steady play, Theme2 level 10", allocsReal, "", 0, "le"),
    ("3 frame with 10 live shots", shots[10], "µs", None, None),
    ("3 frame with 100 live shots", shots[100], "µs", None, None),
    ("3 frame with 1000 live shots", shots[1000], "µs", None, None),
    ("3 cost per shot beyond 10", perShot, "µs", 0.25, "le"),
    ("4 Theme2 (five levels) from content files to first frame", themeLoad, "ms", 30, "le"),
    ("4 Menu_New from content files to first frame", menuStart, "ms", 300, "le"),
    ("4 program launch to first frame of the first scene", startup, "ms", 300, "le"),
    ("4 restart (R) to playing with the ghost, level 1, at 35 fps", restart[1], "ms", 500, "le"),
    ("4 restart (R) to playing with the ghost, level 10, at 35 fps", restart[10], "ms", 500, "le"),
    ("4 restart work (CPU of its frames), level 10", restartWork[10], "ms", None, None),
    (f"5 render, {level}, llvmpipe 1280×720, median frame", render, "ms", 8, "le"),
    (f"5 render, {level}, game thread CPU per frame", renderCpu, "ms", None, None),
    (f"5 draw calls, busiest frame, {level}", draws, "", 300, "le"),
    ("5 render, Theme2 level 10 busiest 2 s, CPU/frame (all threads)", busyCpu, "ms", 8, "le"),
    ("5 render, Theme2 level 10 busiest 2 s, wall per frame", busyWall, "ms", None, None),
    ("5 render, Theme2 level 10 whole run, CPU/frame (all threads)", wholeCpu, "ms", None, None),
    ("5 draw calls, busiest frame, Theme2 level 10", draws10, "", 300, "le"),
    ("5 render, Theme2 level 10 busiest 2 s, two cores, CPU/frame", twoCpu, "ms", 8, "le"),
    ("5 render, Theme2 level 10 busiest 2 s, two cores, wall per frame", twoWall, "ms", None, None),
    ("5 render, Theme2 level 10 whole run, two cores, CPU/frame", twoWhole, "ms", None, None),
    ("5 render, level 10 program run, CPU/frame (all threads)", levelCpu, "ms", None, None),
    ("5 render, level 10 program run, wall per frame", levelWall, "ms", None, None),
    ("6 peak resident memory, Theme2 level 10 windowed", levelRss, "MB", 150, "le"),
    (f"6 peak resident memory, render bench ({level})", rss, "MB", 150, "le"),
]
print(f"| {'figure':66} | {'value':>12} | {'goal':>8} | met |")
print(f"|{'-'*68}|{'-'*14}|{'-'*10}|-----|")
for name, value, unit, goal, how in rows:
    v = "n/a" if value is None else (f"{value:.3g}" if abs(value) < 100 else f"{value:.0f}")
    g = "" if goal is None else (("≤ " if how == "le" else "≥ ") + f"{goal:g}")
    met = "" if goal is None else ("n/a" if value is None else
           ("yes" if (value <= goal if how == "le" else value >= goal) else "no"))
    print(f"| {name:66} | {(v + ' ' + unit).strip():>12} | {g:>8} | {met:3} |")
EOF
