#!/usr/bin/env python3
"""Writes the test arena tests/fixtures/arena/: the real project.json and a "Theme1" scene whose
level loader holds one short level with one enemy of each kind, for the arena scenario test.

The interface (level controller, cameras, canvas, screens) is taken from content/scenes/Theme1.json;
the level pieces come from make_theme2.py and the enemies are the real templates, named.
Run from the repository root:  python3 scripts/make_arena.py
"""
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_theme2 as t2  # noqa: E402

OUT = os.path.join(t2.ROOT, "tests", "fixtures", "arena")


def arena():
    # A flat road (y -8) from the start line (x -4.4) to the destination, one enemy every 40 units.
    L = t2.Level("Level1", turret_health=2)
    L.ground([[-40, -8], [640, -8]])
    L.save_point(40, -8)
    L.dx = 80  # a run-up before the first enemy
    L.enemy("enemies/junk_car", 40, -8)
    L.enemy("enemies/gun_carrier", 100, -7.2)
    L.enemy("enemies/beam_turret", 150, -8)
    L.enemy("enemies/robo", 200, -8)
    L.enemy("enemies/opp_truck", 250, -7)
    # The beam truck only gets the turret down once it has the road's first fights behind it.
    L.enemy("enemies/gun_turret", 300, -8)
    # The ship flies over the trucks' guns: it is passed, not fought.
    L.spaceship(360, 4, 330, -5)
    L.big_robot_gate(430, -8, 396)
    L.destination(460, -8)
    return L


def main():
    with open(os.path.join(t2.CONTENT, "scenes", "Theme1.json")) as f:
        theme1 = json.load(f)
    level = arena()
    objects = []
    for obj in theme1["objects"]:
        name = obj["name"]
        if name == "Scenery" or (name.startswith("Level") and name[5:].isdigit()):
            continue
        for c in obj.get("components", []):
            if c["type"] == "levelsController":
                c["levels"] = [{"ref": level.name}]
        objects.append(obj)
        if name == "Levels":
            objects.append(level.build())
    os.makedirs(os.path.join(OUT, "scenes"), exist_ok=True)
    shutil.copyfile(os.path.join(t2.CONTENT, "project.json"), os.path.join(OUT, "project.json"))
    with open(os.path.join(OUT, "scenes", "Theme1.json"), "w") as f:
        f.write('{\n  "objects": [\n')
        f.write(",\n".join("    " + json.dumps(o) for o in objects))
        f.write("\n  ]\n}\n")


if __name__ == "__main__":
    main()
