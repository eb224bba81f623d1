#!/usr/bin/env python3
"""Runs every benchmark of bench.sh and prints the table: figure, value, goal, met, method.

README.md ("Performance", "How each figure is produced") describes each method; the letters of
the method column are its paragraphs there. Every program run here gets its own cache folder
(XDG_CACHE_HOME), so the user's caches are neither used nor touched and cold and warm runs are
chosen, not inherited.
"""
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
app = os.path.join(build, "app", "steelconvoy")
benches = os.path.join(build, "bench")
out = tempfile.mkdtemp(prefix="sc-bench-")
cache = os.path.join(out, "cache")
env = dict(os.environ, XDG_CACHE_HOME=cache)
env.pop("MESA_SHADER_CACHE_DISABLE", None)
one_core = str(max(os.sched_getaffinity(0)))
rows = []


def log(text):
    print(text, file=sys.stderr, flush=True)


def gbench(program, pattern, name, prefix=(), extra_env=None):
    """Runs one Google Benchmark program in a fresh process; returns its rows by name."""
    path = os.path.join(out, name + ".json")
    subprocess.run(list(prefix) + [os.path.join(benches, program), "--benchmark_filter=" + pattern,
                                   "--benchmark_out=" + path, "--benchmark_out_format=json"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=dict(env, **(extra_env or {})))
    return {r["name"]: r for r in json.load(open(path))["benchmarks"]}


def median_of(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def row(figure, value, unit, goal, how, method):
    rows.append((figure, value, unit, goal, how, method))


def files_under(top):
    if os.path.isfile(top):
        yield top
    for folder, _, names in os.walk(top):
        for name in names:
            yield os.path.join(folder, name)


def drop_page_cache(paths):
    """Asks the kernel to forget the cached pages of these files (what an unprivileged process
    can drop: pages no running process has mapped)."""
    for top in paths:
        for path in files_under(top):
            try:
                fd = os.open(path, os.O_RDONLY)
            except OSError:
                continue
            os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
            os.close(fd)


def libraries(program):
    text = subprocess.run(["ldd", program], capture_output=True, text=True).stdout
    return re.findall(r"=> (/\S+)", text)


def timed(args, prefix=()):
    start = time.perf_counter()
    subprocess.run(list(prefix) + args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=env)
    return (time.perf_counter() - start) * 1000


def sound_cache():
    return os.path.join(cache, "steelconvoy")


# --- A: frame against the engines' own steps, every level ------------------------------------
log("A: Theme2 levels 1-10, three fresh processes each")
levels = {}
for level in range(1, 11):
    runs = [gbench("theme_bench", f"^BM_ThemeLevel/{level}/", f"level{level}-{i}")
            [f"BM_ThemeLevel/{level}/iterations:1"] for i in range(3)]
    levels[level] = {k: median_of([r.get(k) for r in runs]) for k in ("frame_us", "physics_us", "frame_over_physics")}
dearest = max(levels, key=lambda n: levels[n]["frame_over_physics"] or 0)
for n in sorted({dearest, 10}):
    row(f"frame cost, Theme2 level {n}, autoplay (mean)", levels[n]["frame_us"], "µs", None, None, "A")
    row(f"inside b2World::Step + stepSimulation, the same frames", levels[n]["physics_us"], "µs", None, None, "A")
    row(f"frame / engine steps, Theme2 level {n}" + (" (dearest)" if n == dearest else ""),
        levels[n]["frame_over_physics"], "×", 1.5, "le", "A")
row("frame / engine steps, every level: " +
    " ".join(f"{n}:{levels[n]['frame_over_physics']:.2f}" for n in sorted(levels)), None, "", None, None, "A")
busy = gbench("level_bench", "LevelFrame", "busy")["BM_LevelFrame/iterations:1"]
row("frame / engine steps, busy test level", busy.get("frame_over_physics"), "×", None, None, "A")

# --- B: the whole process through level 10, headless, one core --------------------------------
log("B: level 10 headless, whole process")
level10 = [app, "--headless", "--scene", "Theme2", "--level", "10", "--truck", "0", "--autoplay",
           "--log-level", "off"]
dump = os.path.join(out, "level10.json")
subprocess.run(level10 + ["--dump", dump], check=True, stdout=subprocess.DEVNULL, env=env)
simulated = json.load(open(dump))["frame"] / 35.0
pin = ["taskset", "-c", one_core] if shutil.which("taskset") else []
cold = []
for _ in range(3):
    shutil.rmtree(sound_cache(), ignore_errors=True)
    cold.append(timed(level10, pin))
warm = [timed(level10, pin) for _ in range(5)]
row("level 10 headless, whole process, one core (sound cache filled)",
    simulated / (median_of(warm) / 1000), "×", 600, "ge", "B")
row("the same, sound cache empty (first launch)", simulated / (median_of(cold) / 1000), "×", None, None, "B")

# --- C: cold Theme2 load, a fresh process each time -------------------------------------------
log("C: cold Theme2 load")
theme2 = [app, "--headless", "--scene", "Theme2", "--level", "2", "--truck", "0", "--frames", "1",
          "--log-level", "off"]
game_files = [os.path.join(root, "content"), sound_cache()]
system_files = [app] + libraries(app)


def cold_loads(runs, dropped, empty_sound_cache=False):
    times = []
    for _ in range(runs):
        if empty_sound_cache:
            shutil.rmtree(sound_cache(), ignore_errors=True)
        drop_page_cache(dropped)
        times.append(timed(theme2))
    return median_of(times)


row("Theme2 load, launch to exit after its first frame, game's files dropped", cold_loads(9, game_files), "ms",
    30, "le", "C")
row("the same, program and its libraries dropped too", cold_loads(5, game_files + system_files), "ms", None,
    None, "C")
row("the same as the first, sound cache empty (first launch)", cold_loads(3, game_files, True), "ms", None,
    None, "C")
timed(theme2)  # leaves the sound cache filled for what follows

# --- Windowed runs: one Xvfb server for all of them -------------------------------------------
display = next(n for n in range(140, 240) if not os.path.exists(f"/tmp/.X{n}-lock")
               and not os.path.exists(f"/tmp/.X11-unix/X{n}"))
xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
for _ in range(200):
    if os.path.exists(f"/tmp/.X11-unix/X{display}"):
        break
    time.sleep(0.01)
env["DISPLAY"] = f":{display}"
env["LIBGL_ALWAYS_SOFTWARE"] = "1"
try:
    # --- D: windowed launch to the main menu, side by side with the peer ----------------------
    log("D: windowed start-up")

    def menu_shown():
        start = time.perf_counter()
        p = subprocess.Popen([app, "--scene", "Menu_New", "--size", "1280x720"], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        shown = None
        for line in p.stderr:
            if "shown: Menu_New" in line:
                shown = (time.perf_counter() - start) * 1000
                break
        p.kill()
        p.wait()
        return shown

    def window_drawn(args):
        """Launch to the first picture in the program's window that is not one flat colour."""
        start = time.perf_counter()
        p = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        drawn = None
        try:
            while p.poll() is None and time.perf_counter() - start < 20:
                ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(p.pid)],
                                     capture_output=True, text=True, env=env).stdout.split()
                for w in ids:
                    spread = subprocess.run(["import", "-window", w, "-format", "%[fx:standard_deviation]",
                                             "info:"], capture_output=True, text=True, env=env).stdout
                    if spread and float(spread) > 0.01:
                        drawn = (time.perf_counter() - start) * 1000
                        break
                if drawn:
                    break
        finally:
            p.kill()
            p.wait()
        return drawn

    shutil.rmtree(cache, ignore_errors=True)
    first = menu_shown()  # empty sound and shader caches: a first launch
    peer_name = os.environ.get("SC_BENCH_PEER", "")
    peer = shutil.which(peer_name) if peer_name else None
    ours, ours_seen, theirs = [], [], []
    peer_args = [peer] + os.environ.get("SC_BENCH_PEER_ARGS", "").split() if peer else None
    if peer:
        window_drawn(peer_args)  # the peer's first launch fills its own caches
    for _ in range(5):
        ours.append(menu_shown())
        if peer:
            ours_seen.append(window_drawn([app, "--scene", "Menu_New", "--size", "1280x720"]))
            theirs.append(window_drawn(peer_args))
    row("windowed launch to main menu shown, taking input (caches filled)", median_of(ours), "ms", 200, "le",
        "D")
    row("the same, first launch (sound and shader caches empty)", first, "ms", None, None, "D")
    if peer:
        row("pair: ours, launch to first picture seen in the window", median_of(ours_seen), "ms", None, None, "D")
        row(f"pair: peer ({peer_name}), launch to first picture seen in the window", median_of(theirs), "ms", None,
            None, "D")
    else:
        row("peer not measured: SC_BENCH_PEER=<package> ./bench.sh times it", None, "", None, None, "D")

    # --- F: software rendering, level 10, two rasteriser threads on two cores ------------------
    log("F: rendering")
    two = ["taskset", "-c", "0,1"] if shutil.which("taskset") else []
    r10 = gbench("render_bench", "ThemeLevel10", "render10two", two, {"LP_NUM_THREADS": "2"}) \
        .get("BM_ThemeLevel10/iterations:1", {})
    row("render, Theme2 level 10 busiest 2 s, LP_NUM_THREADS=2, CPU/frame (all threads)",
        r10.get("busiest_cpu_ms"), "ms", 6, "le", "F")
    row("the same, wall per frame", r10.get("busiest_wall_ms"), "ms", None, None, "F")
    row("the same, whole level, CPU/frame", r10.get("whole_cpu_ms"), "ms", None, None, "F")
    row("draw calls, busiest frame, Theme2 level 10", r10.get("draw_calls"), "", 300, "le", "F")

    # --- G: peak memory of the windowed program through level 10 ------------------------------
    log("G: memory")
    timefile = os.path.join(out, "level.time")
    frames = 2100
    subprocess.run(["/usr/bin/time", "-v", "-o", timefile, app, "--scene", "Theme2", "--level", "10",
                    "--truck", "0", "--autoplay", "--size", "1280x720", "--frames", str(frames),
                    "--screenshot", os.path.join(out, "level.png"), "--log-level", "off"],
                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    text = open(timefile).read()
    rss = re.search(r"Maximum resident set size \(kbytes\): (\d+)", text)
    cpu = [float(x) for x in re.findall(r"(?:User|System) time \(seconds\): ([\d.]+)", text)]
    row("peak resident memory, Theme2 level 10 windowed", int(rss.group(1)) / 1024 if rss else None, "MB", 130,
        "le", "G")
    row("the same run, CPU per frame (all threads, all cores)", sum(cpu) / frames * 1000 if cpu else None, "ms",
        None, None, "G")
finally:
    xvfb.terminate()
    xvfb.wait()
    del env["DISPLAY"]

# --- E: shots, spawned and destroyed, 10 to 2000 alive ---------------------------------------
log("E: shots")
shots = gbench("level_bench", "ShotChurn|LiveShots", "shots")
churn = {n: shots.get(f"BM_ShotChurn/{n}", {}).get("real_time") for n in (10, 100, 1000, 2000)}
for n in (10, 100, 1000, 2000):
    row(f"frame with about {n} shots alive, each spawned and destroyed", churn[n], "µs", None, None, "E")
per_shot = None
if all(churn.values()):
    per_shot = max((churn[n] - churn[10]) / (n - 10) for n in (100, 1000, 2000))
row("cost per live shot beyond 10, spawn and destroy included", per_shot, "µs", 0.25, "le", "E")
live = {n: shots.get(f"BM_LiveShots/{n}", {}).get("real_time") for n in (10, 1000)}
if all(live.values()):
    row("cost per shot that never dies (rays only)", (live[1000] - live[10]) / 990, "µs", None, None, "E")

# --- H: heap allocations per frame -----------------------------------------------------------
log("H: allocations")
alloc = gbench("theme_alloc_bench", "ThemeLevelAllocations/10", "alloc10").get(
    "BM_ThemeLevelAllocations/10/iterations:1", {})
row("heap allocations per frame, Theme2 level 10 after 700 frames", alloc.get("allocs_per_frame"), "", 0, "le",
    "H")
row("3D bodies at the end of Theme2 level 10 (debris and the truck's guard)", alloc.get("bodies3d"), "", None, None,
    "H")
row("the same, dynamic ones Bullet still steps (awake)", alloc.get("bodies3d_awake"), "", None, None, "H")
busyAlloc = gbench("level_bench", "AllocationsPerFrame", "allocbusy").get(
    "BM_AllocationsPerFrame/iterations:1", {})
row("heap allocations per frame, busy test level", busyAlloc.get("allocs_per_frame"), "", 0, "le", "H")

# --- R: restart (R) to playing again with the ghost --------------------------------------------
log("R: restart")
restart = gbench("restart_bench", "LevelRestart", "restart")
for n in (1, 10):
    r = restart.get(f"BM_LevelRestart/{n}/iterations:1", {})
    row(f"restart (R) to playing again with the ghost, level {n}, at 35 fps", r.get("player_ms"), "ms", 500,
        "le", "R")
    row(f"restart work (CPU of its frames), level {n}", r.get("restart_ms"), "ms", None, None, "R")

shutil.rmtree(out, ignore_errors=True)

print(f"| {'figure':78} | {'value':>11} | {'goal':>7} | met | method |")
print(f"|{'-' * 80}|{'-' * 13}|{'-' * 9}|-----|--------|")
for name, value, unit, goal, how, method in rows:
    v = "" if value is None else (f"{value:.3g}" if abs(value) < 100 else f"{value:.0f}")
    g = "" if goal is None else ("≤ " if how == "le" else "≥ ") + f"{goal:g}"
    met = "" if goal is None else ("n/a" if value is None else
                                   ("yes" if (value <= goal if how == "le" else value >= goal) else "no"))
    print(f"| {name:78} | {(v + ' ' + unit).strip():>11} | {g:>7} | {met:3} | {method:6} |")
print("methods: README.md, Performance, 'How each figure is produced', paragraphs A-H and R")
