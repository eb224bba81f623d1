#!/usr/bin/env python3
"""The level report: the built-in driver plays every level with every truck, headless, and the
result of each run is printed as one row of a table.

Columns: time used (s of game time from the start to the result screen), time left on the level
clock, stars, health the truck lost, crashes, enemies and props destroyed (of those in the level)
and shots the enemies fired at the truck (a beam counts once).

Run from the repository root after building:
    python3 scripts/level_report.py                   every level, every truck
    python3 scripts/level_report.py --levels 5 9 --trucks 0 3 --seeds 1 2 3
    python3 scripts/level_report.py --markdown        the table as the README shows it
Exits 1 when a run does not complete its level.
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROGRAM = os.path.join(ROOT, "build", "app", "steelconvoy")

RESULT = re.compile(r"level=(\d+) result=(\w+) stars=(\d) timeLeft=([\d.]+) coins=(\d+)")
STATS = re.compile(r"autoplay stats: timeUsed=([\d.]+) damage=(\d+) crashes=(\d+) shotsAtTruck=(\d+) truckX=(-?[\d.]+)")

# Controllers of what the guns destroy, and how the dump says one is gone.
ENEMIES = ("staticEnemy1Controller", "staticEnemy2Controller", "enemy1Controller", "roboController",
           "bigRoboController", "OppTruckController", "JunkCarController", "spaceShipController")
PROPS = ("cratesController", "barrelController", "doorController", "oilTanker")


def destroyed(component):
    if component.get("isDestroyed") is True:
        return True
    return "Health" in component and component["Health"] <= 0


def tally(world, level):
    """(enemies destroyed, enemies, props destroyed, props) under the level's root in the dump."""
    counts = {"enemy": [0, 0], "prop": [0, 0]}
    prefix = f"Level{level}/"
    for obj in world["objects"]:
        if not obj["path"].startswith(prefix):
            continue
        for c in obj.get("components", []):
            kind = "enemy" if c["type"] in ENEMIES else "prop" if c["type"] in PROPS else None
            if kind:
                counts[kind][1] += 1
                counts[kind][0] += destroyed(c)
    return counts["enemy"] + counts["prop"]


def run(program, content, level, truck, seed, seconds):
    with tempfile.TemporaryDirectory(prefix="sc_report_") as tmp:
        dump = os.path.join(tmp, "world.json")
        args = [program, "--headless", "--content", content, "--level", str(level), "--truck", str(truck),
                "--autoplay", "--data-dir", os.path.join(tmp, "data"), "--seconds", str(seconds),
                "--seed", str(seed), "--dump", dump]
        p = subprocess.run(args, capture_output=True, text=True)
        row = {"level": level, "truck": truck, "seed": seed, "result": "no-result", "stars": 0,
               "timeLeft": 0.0, "timeUsed": 0.0, "damage": 0, "crashes": 0, "shots": 0,
               "enemies": (0, 0), "props": (0, 0)}
        if m := RESULT.search(p.stdout):
            row.update(result=m[2], stars=int(m[3]), timeLeft=float(m[4]))
        if m := STATS.search(p.stderr):
            row.update(timeUsed=float(m[1]), damage=int(m[2]), crashes=int(m[3]), shots=int(m[4]), truckX=float(m[5]))
        if os.path.exists(dump):
            with open(dump) as f:
                e, en, pr, prn = tally(json.load(f), level)
            row.update(enemies=(e, en), props=(pr, prn))
        return row


HEADER = ["level", "truck", "seed", "result", "time used", "time left", "stars", "damage", "crashes",
          "enemies", "props", "shots at truck"]


def cells(r):
    return [str(r["level"]), str(r["truck"]), str(r["seed"]), r["result"], f"{r['timeUsed']:.1f}",
            f"{r['timeLeft']:.1f}", str(r["stars"]), str(r["damage"]), str(r["crashes"]),
            "%d/%d" % r["enemies"], "%d/%d" % r["props"], str(r["shots"])]


def print_table(rows, markdown):
    table = [HEADER] + [cells(r) for r in rows]
    if markdown:
        print("| " + " | ".join(HEADER) + " |")
        print("|" + "---|" * len(HEADER))
        for line in table[1:]:
            print("| " + " | ".join(line) + " |")
        return
    widths = [max(len(line[i]) for line in table) for i in range(len(HEADER))]
    for line in table:
        print("  ".join(cell.rjust(w) for cell, w in zip(line, widths)))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--program", default=PROGRAM)
    ap.add_argument("--content", default=os.path.join(ROOT, "content"))
    ap.add_argument("--levels", type=int, nargs="+", default=list(range(1, 11)))
    ap.add_argument("--trucks", type=int, nargs="+", default=list(range(5)))
    ap.add_argument("--seeds", type=int, nargs="+", default=[1])
    ap.add_argument("--seconds", type=int, default=400, help="game time each run may take at most")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--markdown", action="store_true")
    args = ap.parse_args()
    if not os.path.exists(args.program):
        sys.exit(f"{args.program}: not built (cmake --build build --target steelconvoy)")
    runs = [(lv, t, s) for lv in args.levels for t in args.trucks for s in args.seeds]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        rows = list(pool.map(lambda k: run(args.program, args.content, *k, args.seconds), runs))
    print_table(rows, args.markdown)
    failed = [r for r in rows if r["result"] != "complete"]
    for r in failed:
        print(f"level {r['level']} truck {r['truck']} seed {r['seed']}: {r['result']} at x {r.get('truckX')}",
              file=sys.stderr)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
