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
                   hills=t2.terrain.Hills(height=(2, 3.5), grade=(0.15, 0.25), shapes={"roller": 2, "whoops": 1, "dip": 1}))
    L.prologue(300, [("crates", 90), ("enemies/gun_turret", 170)])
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
    L = GreenLevel("Level5", turret_health=4,
                   hills=t2.terrain.Hills(height=(2.5, 4), grade=(0.18, 0.3), shapes={"roller": 2, "climb": 1, "whoops": 1}))
    L.prologue(260, [("barrels", 100), ("enemies/gun_turret", 170)])
    L.ground([[-40, -8], [60, -8], [72, -6.5], [84, -6.5], [96, -8], [130, -8]])
    L.enemy("enemies/beam_turret", 20, -8)
    L.crates(110, -8, health=4)
    L.swing_bridge(130, -8)
    L.ground([[142, -8], [300, -8], [312, -7.5], [320, -7.5]])
    L.save_point(150, -8)
    L.barrels(166, -8, health=3)
    L.hanging(190, -4.2)
    L.enemy("enemies/gun_carrier", 200, -7.2)
    L.enemy("enemies/junk_car", 290, -8)
    L.fall_zone(320, 327, -16)
    L.ground([[327, -8.4], [440, -8.4]])
    L.save_point(336, -8.4)
    L.cam_back(342, -8.4, 392, -8.4)
    L.oil_tanker(396, -8.4, health=6)
    L.destination(420, -8.4)
    for x in (12, 80, 160, 232, 330, 440):
        L.cactus(x, -8.5)
    for x in (40, 130, 210, 300):
        L.pylon(x, -8.5)
    return L


def level7():
    L = GreenLevel("Level7", turret_health=5,
                   hills=t2.terrain.Hills(height=(3, 4.5), grade=(0.2, 0.32), shapes={"climb": 2, "dip": 1, "roller": 1}))
    L.prologue(300, [("enemies/robo", 110), ("crates", 200)])
    L.ground([[-40, -8], [30, -8], [42, -6.5], [54, -6.5], [66, -8], [110, -8]])
    L.enemy("enemies/robo", 0, -8)
    L.barrels(86, -8, health=4)
    L.save_point(100, -8)
    # A climb to the ridge, then the carrying ship over a pond.
    L.ground([[110, -8], [138, -8], [160, 1.6], [190, 1.6], [210, -4], [214, -4]], rock=True)
    L.enemy("enemies/robo", 175, 1.6)
    L.water(214, 236, -6)
    L.fall_zone(214, 236, -10)
    L.pontoon(215.5, -4)
    L.bridge_exit(242, -4)
    L.ground([[236, -4], [330, -4]])
    L.save_point(250, -4)
    L.enemy("enemies/opp_truck", 290, -3)
    # A hidden road over a ravine, shown by a trigger ahead of its edge.
    L.hidden_path(318, -4, 330, 354)
    L.fall_zone(330, 354, -19)
    L.ground([[354, -4], [380, -4], [392, -5], [460, -5]], rock=True)
    L.enemy("enemies/gun_carrier", 420, -4.2)
    L.destination(440, -5)
    for x in (15, 60, 140, 260, 365):
        L.cactus(x, -8 if x < 100 else -4)
    for x in (90, 290):
        L.pylon(x, -8.5)
    return L


def level9():
    L = GreenLevel("Level9", turret_health=5,
                   hills=t2.terrain.Hills(height=(3.5, 5), grade=(0.22, 0.36), gap=(6, 16), shapes={"climb": 1, "drop": 1, "roller": 1, "dip": 1, "jump": 1}))
    L.prologue(240, [("enemies/gun_turret", 60), ("barrels", 120), ("enemies/robo", 190)])
    L.ground([[-40, -8], [24, -8], [36, -6.5], [50, -6.5], [62, -8], [120, -8]])
    L.enemy("enemies/gun_turret", 0, -8)
    L.crates(84, -8, health=4)
    L.swing_bridge(120, -8)
    L.ground([[132, -8], [148, -8], [172, 1.6], [214, 1.6], [226, -2], [230, -2]], rock=True)
    L.save_point(140, -8)
    L.enemy("enemies/beam_turret", 200, 1.6, staticEnemy2Controller={"Health": 6})
    L.cam_back(212, 1.6, 256, -2)
    L.water(230, 252, -4)
    L.fall_zone(230, 252, -8)
    L.pontoon(231.5, -2)
    L.bridge_exit(258, -2, repeat=True)
    L.ground([[252, -2], [300, -2], [312, -6], [340, -6]])
    L.save_point(264, -2)
    L.enemy("enemies/opp_truck", 282, -1)
    L.lift_platform(340, -6)
    L.ground([[360.4, -6], [360.4, 0], [363, 0], [384, 0]], rock=True)
    L.platform_exit(366, 0)
    L.save_point(368, 0)
    L.spaceship(400, 12, 370, 3)
    L.hidden_path(372, 0, 384, 406)
    L.fall_zone(384, 406, -15)
    L.ground([[406, 0], [430, 0], [450, -1], [480, -1], [510, -2], [540, -2]], rock=True)
    L.enemy("enemies/gun_carrier", 470, -0.2)
    L.enemy("enemies/junk_car", 516, -2)
    L.fall_zone(540, 547, -12)
    L.ground([[547, -2.4], [720, -2.4]])
    L.save_point(556, -2.4)
    L.big_robot_gate(640, -2.4, 606)
    L.door(672, -2.4, health=6)
    L.destination(690, -2.4)
    for x in (10, 90, 160, 270, 330, 420, 560, 700):
        L.cactus(x, -8 if x < 120 else -2.5)
    for x in (200, 520, 660):
        L.pylon(x, -3)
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
