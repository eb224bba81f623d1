#!/usr/bin/env python3
"""Adds levels 3, 5, 7 and 9 to content/scenes/Theme1.json as level-loader entries 1..4.

Level 1 and the rest of the hand-written scene stay as they are: the generated levels are written
one per line after Level1 and the loader's list is extended; running the script again replaces
only those lines. The level pieces come from make_theme2.py, dressed in the green-hills look.
Run from the repository root:  python3 scripts/make_theme1_levels.py
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_theme2 as t2  # noqa: E402

SCENE = os.path.join(t2.CONTENT, "scenes", "Theme1.json")
Z = t2.Z
EARTH, EARTH_TOP = "#6e5240", "#a38b62"  # level 1's road
ROCK, ROCK_TOP = "#5b4636", "#7f8f58"
GRASS = "#5f8f3e"
LEVEL_LINE = re.compile(r'^   \{"name": "Level(3|5|7|9)", ')


class GreenLevel(t2.Level):
    """A Theme2 level builder with Theme1's road colours and meadow dressing."""

    def ground(self, points, rock=False, name="Track", active=True):
        name = "Meadow" if name == "Dunes" else name
        obj = {"name": self.unique(name), "position": [0, 0, Z],
               "components": [{"type": "TrackGround", "points": points, "depth": 7,
                               "groundColor": ROCK if rock else EARTH,
                               "topColor": ROCK_TOP if rock else EARTH_TOP}]}
        if not active:
            obj["active"] = False
        return self.add(obj)

    def cactus(self, x, y, z=5):
        # A round-crowned tree by the road.
        r = 1.4 + (x % 5) * 0.15
        self.add({"name": self.unique("Tree"), "position": [x, y - 1.3, Z + z + 4], "children": [
            {"name": "Trunk", "position": [0, 1.2, 0],
             "components": [t2.mesh({"kind": "Cylinder", "radius": 0.25, "height": 2.4, "axis": "Y", "segments": 8},
                                    "#6b4a32")]},
            {"name": "Crown", "position": [0, 3.2, 0],
             "components": [t2.mesh({"kind": "Sphere", "radius": r, "segments": 12}, "#4f8a3a")]}]})

    def rock(self, x, y, s, z=4.5):
        self.add({"name": self.unique("Bush"), "position": [x, y + 0.2, Z + z],
                  "components": [t2.mesh({"kind": "Sphere", "radius": s * 0.6, "segments": 10}, GRASS)]})

    def pylon(self, x, y, z=7):
        # A farm fence of three posts and two rails.
        self.add({"name": self.unique("Fence"), "position": [x, y, Z + z],
                  "children": [{"name": f"Post{i}", "position": [i * 2 - 2, 0.8, 0],
                                "components": [t2.box([0.25, 1.6, 0.25], "#8a6a4a")]} for i in range(3)] +
                              [{"name": f"Rail{i}", "position": [0, 0.6 + i * 0.6, 0],
                                "components": [t2.box([4.4, 0.15, 0.12], "#a7845c")]} for i in range(2)]})

    def canyon_walls(self, x0, x1, floor):
        """Rock walls behind the road from x0 to x1, rising 14 units above the canyon floor."""
        for i, x in enumerate(range(int(x0), int(x1), 30)):
            h = 14 + (i * 7) % 5
            self.add({"name": self.unique("CanyonWall"), "position": [x + 15, floor + h / 2 - 1, Z + 9],
                      "components": [t2.box([32, h, 6], "#6d5a4a" if i % 2 else "#7a6452")]})

    def backdrop(self, x0, x1):
        """Hills behind the road past the end of the scene's shared scenery (x 320)."""
        far, near = [[x0, -30], [x0, 8]], [[x0, -30], [x0, 0]]
        for i, x in enumerate(range(x0 + 30, x1, 50)):
            far.append([x, 16 if i % 2 else 6])
            near.append([x + 15, 5 if i % 2 == 0 else -2])
        far += [[x1, 8], [x1, -30]]
        near += [[x1, 0], [x1, -30]]
        self.children.append({"name": "HillsFar", "position": [0, 0, 60], "components": [
            t2.mesh({"kind": "Extruded", "depth": 4, "points": far}, "#7d9fb8")]})
        self.children.append({"name": "HillsNear", "position": [0, 0, 30], "components": [
            t2.mesh({"kind": "Extruded", "depth": 4, "points": near}, "#8fb07a")]})
        self.children.append({"name": "Plain", "position": [(x0 + x1) / 2, -10.2, 14], "components": [
            t2.box([x1 - x0, 1, 20], "#b7c98a")]})


def level3():
    L = GreenLevel("Level3", turret_health=3,
                   hills=t2.terrain.Hills(height=(3, 4.5), grade=(0.18, 0.28), gap=(2, 7), shapes={"roller": 2, "whoops": 1, "dip": 1}, variant=5))
    L.prologue(250, [("crates", 90), ("enemies/gun_turret", 170)], save_at=160, gap_at=140)
    L.ground([[-40, -8], [70, -8], [82, -6.6], [94, -6.6], [106, -8], [130, -8]])
    L.enemy("enemies/gun_turret", 40, -8)
    L.crates(122, -8, health=3)
    L.fall_zone(130, 137, -16)
    L.ground([[137, -8.4], [240, -8.4], [252, -6.8], [266, -6.8], [278, -8], [300, -8]])
    L.save_point(146, -8.4)
    L.barrels(170, -8.4, health=3)
    L.enemy("enemies/gun_turret", 226, -8.4)
    L.ground([[300, -8], [420, -8]])
    L.crates(320, -8, health=3)
    L.enemy("enemies/gun_turret", 376, -8)
    L.destination(400, -8)
    for x in (20, 100, 160, 240, 310, 380):
        L.cactus(x, -8)
    for x in (40, 125, 205, 290, 360):
        L.rock(x, -8.5, 1.6)
    return L


def level5():
    """The tanker convoy: three tank trailers parked nose to tail down a valley road, with an
    escort of gun carriers, a wreck across the road and a load hanging from a crane arm."""
    L = GreenLevel("Level5", turret_health=4,
                   hills=t2.terrain.Hills(height=(3.5, 5.5), grade=(0.2, 0.3), gap=(2, 7), shapes={"roller": 2, "climb": 1, "dip": 1}, variant=5))
    L.prologue(200, [("barrels", 90), ("enemies/beam_turret", 150)])
    # Down into the valley.
    L.ground([[-40, -8], [14, -8], [30, -11.5], [52, -11.5], [64, -8.5], [70, -8.5], [80, -11.5], [150, -11.5]],
             rock=True)
    L.save_point(40, -11.5)
    L.enemy("enemies/gun_carrier", 100, -10.7)
    L.oil_tanker(126, -11.5, health=5)
    L.fall_zone(150, 157, -20)
    # Up over a ridge to the last stretch of the convoy.
    L.ground([[157, -11.5], [250, -11.5], [262, -7], [270, -7], [282, -9], [430, -9]])
    L.save_point(166, -11.5)
    L.hanging(192, -7.7)
    L.oil_tanker(222, -11.5, health=6)
    L.enemy("enemies/junk_car", 246, -11.5)
    L.enemy("enemies/gun_carrier", 300, -8.2)
    L.save_point(322, -9)
    L.cam_back(328, -9, 378, -9)
    L.oil_tanker(382, -9, health=7)
    L.destination(406, -9)
    for x in (12, 70, 140, 200, 290, 350, 420):
        L.cactus(x, -8.5 if x < 20 else -12 if x < 260 else -9.5)
    for x in (100, 240, 330):
        L.pylon(x, -12 if x < 260 else -9.5)
    return L


def level7():
    L = GreenLevel("Level7", turret_health=5,
                   hills=t2.terrain.Hills(height=(3.5, 5), grade=(0.22, 0.3), gap=(2, 7), shapes={"climb": 2, "dip": 1, "roller": 1}, variant=0))
    L.prologue(300, [("enemies/robo", 110), ("crates", 200)])
    L.ground([[-40, -8], [30, -8], [40, -5.5], [50, -5.5], [62, -8], [110, -8]])
    L.enemy("enemies/robo", 0, -8)
    L.barrels(86, -8, health=4)
    L.save_point(100, -8)
    # A climb to the ridge in two steps, down to the pond, then the carrying ship across it.
    # The ridge is long enough for the robot's mound and a level stretch before it to shoot from.
    L.ground([[110, -8], [124, -8], [134, -4.5], [146, -4.5], [158, 0.5], [214, 0.5], [226, -4], [250, -4]],
             rock=True)
    L.enemy("enemies/robo", 200, 0.5)
    L.water(250, 272, -6)
    L.fall_zone(250, 272, -10)
    L.pontoon(251.5, -4)
    L.bridge_exit(278, -4)
    L.ground([[272, -4], [366, -4]])
    L.save_point(286, -4)
    L.enemy("enemies/opp_truck", 326, -3)
    # A hidden road over a ravine, shown by a trigger ahead of its edge.
    L.hidden_path(354, -4, 366, 390)
    L.fall_zone(366, 390, -19)
    L.ground([[390, -4], [416, -4], [428, -5], [496, -5]], rock=True)
    L.enemy("enemies/gun_carrier", 456, -4.2)
    L.destination(476, -5)
    for x in (15, 60, 140, 296, 401):
        L.cactus(x, -8 if x < 100 else -4)
    for x in (90, 326):
        L.pylon(x, -8.5)
    return L


def level9():
    """The canyon run: over the swing bridge and down the canyon wall in ledges, along a floor of
    drops and climbs with the spaceship hunting overhead, then up the far wall to the boss's gate."""
    L = GreenLevel("Level9", turret_health=5,
                   hills=t2.terrain.Hills(height=(3.5, 5.5), grade=(0.22, 0.32), gap=(2, 7), shapes={"climb": 1, "drop": 1, "roller": 1, "dip": 1, "jump": 1}, variant=0))
    L.prologue(200, [("enemies/gun_turret", 70), ("enemies/robo", 150)])
    L.ground([[-40, -8], [60, -8]])
    L.crates(30, -8, health=4)
    L.swing_bridge(60, -8)
    # Down the canyon wall in two ledges to its floor, 8 units below the rim.
    # The floor steps down once more where the ship waits; the way out is a climb in two pitches.
    L.ground([[72, -8], [98, -8], [106, -12], [126, -12], [134, -16], [300, -16], [300, -19], [392, -19],
              [410, -9], [424, -9], [444, -2.4], [830, -2.4]], rock=True)
    L.save_point(84, -8)
    L.spaceship(200, -4, 140, -13)
    L.canyon_walls(100, 470, -19)
    L.save_point(316, -19)
    L.enemy("enemies/opp_truck", 362, -18)
    L.save_point(460, -2.4)
    L.enemy("enemies/gun_carrier", 510, -1.6)
    L.enemy("enemies/junk_car", 566, -2.4)
    L.save_point(600, -2.4)
    L.big_robot_gate(680, -2.4, 646)
    L.door(740, -2.4, health=6)
    L.destination(800, -2.4)
    for x in (10, 50, 150, 260, 350, 480, 620, 760):
        L.cactus(x, -8 if x < 100 else -16 if x < 300 else -19 if x < 400 else -2.5)
    for x in (20, 540, 700):
        L.pylon(x, -8 if x < 100 else -3)
    return L


def main():
    levels = [level3(), level5(), level7(), level9()]
    for level in levels:
        level.backdrop(300, int(level.dx) + 900)
    built = [level.build() for level in levels]
    t2.report(levels)
    with open(SCENE) as f:
        lines = [l for l in f.read().split("\n") if not LEVEL_LINE.match(l)]
    loader = [i for i, l in enumerate(lines) if l.startswith('   {"name": "Levels", ')]
    canvas = [i for i, l in enumerate(lines) if l.startswith('   {"name": "Canvas",')]
    if len(loader) != 1 or len(canvas) != 1:
        sys.exit("Theme1.json: expected one Levels and one Canvas line")
    refs = [{"ref": "Level1"}] + [{"ref": l.name} for l in levels]
    lines[loader[0]] = ('   {"name": "Levels", "components": [{"type": "levelsController", "levels": '
                        + json.dumps(refs) + '}]},')
    lines[canvas[0]:canvas[0]] = ["   " + json.dumps(l) + "," for l in built]
    with open(SCENE, "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
