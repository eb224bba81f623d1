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
BOSS_VIEW = [628, -1.5, -36]  # the second camera, looking along +z at the big robot's gate (x 640)


def hint(level, name, x, y):
    """A first-run hint trigger, as level 1 has them: the hints switch the buttons on one by one, so
    without them the fire button would stay off for the whole first run."""
    level.add({"name": name, "position": [x, y, t2.Z],
               "components": [t2.trigger_box([1, 6]), t2.marker([1, 6]), {"type": "helpTrigger"}]})


def arena():
    # A flat road (y -8) from the start line (x -4.4) to the destination, one enemy every 50 units.
    L = t2.Level("Level1")
    L.ground([[-40, -8], [760, -8]])
    L.save_point(40, -8)
    hint(L, "HintTilt", 10, -5)
    hint(L, "HintFire", 27, -5)
    L.dx = 80  # a run-up before the first enemy
    # The gun turret comes first: the first fight of a run, with the hints just answered.
    L.enemy("enemies/gun_turret", 40, -8)
    L.enemy("enemies/junk_car", 110, -8)
    L.enemy("enemies/gun_carrier", 160, -7.2)
    L.enemy("enemies/beam_turret", 210, -8)
    L.enemy("enemies/robo", 260, -8)
    L.enemy("enemies/opp_truck", 310, -7)
    # The ship wakes as the truck passes its trigger and hovers ahead of it over a long empty
    # stretch: it is fought on the move, the guns turned up at it.
    L.spaceship(400, 4, 370, -5)
    L.big_robot_gate(560, -8, 526)
    L.destination(590, -8)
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
        if name == "Camera2":
            # The second camera has no truck wheels to follow, so it stands where it frames the
            # big robot's gate, the stretch the truck fights in once the camera change is passed.
            obj["position"] = BOSS_VIEW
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
