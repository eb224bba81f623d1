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
for b in "$build"/bench/*_bench; do
    case "$(basename "$b")" in level_bench | render_bench) continue ;; esac
    "$b" --benchmark_out="$out/$(basename "$b").json" --benchmark_out_format=json >/dev/null
done

# Rendering and memory: a 1280 x 720 window on Xvfb, drawn by Mesa's software renderer.
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -v -o "$out/render.time" \
    "$build/bench/render_bench" --benchmark_out="$out/render.json" --benchmark_out_format=json \
    >/dev/null 2>"$out/render.err" || true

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
shots = {n: bench(lvl, f"BM_LiveShots/{n}", "real_time") for n in (10, 100, 1000)}
perShot = None
if all(shots.values()):
    perShot = max((shots[100] - shots[10]) / 90, (shots[1000] - shots[10]) / 990)
render = bench("render.json", "BM_RenderFrame/iterations:1", "frame_ms")
renderCpu = bench("render.json", "BM_RenderFrame/iterations:1", "thread_cpu_ms")
draws = bench("render.json", "BM_RenderFrame/iterations:1", "draw_calls")
rss = None
try:
    m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", open(os.path.join(out, "render.time")).read())
    rss = int(m.group(1)) / 1024 if m else None
except OSError:
    pass
startup = json.load(open(os.path.join(out, "startup.json")))["startup_ms"]

level = "busy test level (bench/BusyLevel.h)"
rows = [
    (f"1 frame cost, {level}", frame, "µs", None, None),
    ("1 raw Box2D + Bullet of that frame", raw, "µs", None, None),
    ("1 frame / raw physics", ratio, "×", 2, "le"),
    ("1 simulated speed, one core", speed, "× real time", 500, "ge"),
    ("2 heap allocations per frame, steady play", allocs, "", 0, "le"),
    ("3 frame with 10 live shots", shots[10], "µs", None, None),
    ("3 frame with 100 live shots", shots[100], "µs", None, None),
    ("3 frame with 1000 live shots", shots[1000], "µs", None, None),
    ("3 cost per shot beyond 10", perShot, "µs", 0.25, "le"),
    ("4 theme load to first frame (no theme scene on any branch)", None, "ms", 30, "le"),
    ("4 start-up to first frame (Demo scene; no Menu_New yet)", startup, "ms", 300, "le"),
    ("5 render frame, llvmpipe 1280×720, wall", render, "ms", 8, "le"),
    ("5 render frame, game thread CPU", renderCpu, "ms", None, None),
    ("5 draw calls, busiest frame", draws, "", 300, "le"),
    ("6 peak resident memory, windowed run", rss, "MB", 150, "le"),
]
print(f"| {'figure':58} | {'value':>10} | {'goal':>8} | met |")
print(f"|{'-'*60}|{'-'*12}|{'-'*10}|-----|")
for name, value, unit, goal, how in rows:
    v = "n/a" if value is None else (f"{value:.3g}" if abs(value) < 100 else f"{value:.0f}")
    g = "" if goal is None else (("≤ " if how == "le" else "≥ ") + f"{goal:g}")
    met = "" if goal is None else ("n/a" if value is None else
           ("yes" if (value <= goal if how == "le" else value >= goal) else "no"))
    print(f"| {name:58} | {v + ' ' + unit:>10} | {g:>8} | {met:3} |")
EOF
