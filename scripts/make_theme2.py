#!/usr/bin/env python3
"""Writes content/scenes/Theme2.json: the dusk-desert theme scene with levels 2, 4, 6, 8 and 10.

The level controller, cameras, hints, canvas and screens are taken from Theme1.json (so both
themes share one interface); the look (sky, sun, backdrop) and the five levels are built here.
Run from the repository root after changing either:  python3 scripts/make_theme2.py
"""
import json
import os
import random
import sys
import zlib

import terrain

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
Z = -1.81  # depth of the driving plane (the trucks are created there)

SKY_TOP = [0.20, 0.16, 0.34]
SKY_BOTTOM = [0.98, 0.62, 0.36]
SAND = "#b9875a"
SAND_TOP = "#9b7653"
ROCK = "#7a4e3a"
ROCK_TOP = "#8e5a40"
STEEL = "#59636e"
RUST = "#a24b2a"


def has_template(name):
    return os.path.exists(os.path.join(CONTENT, "templates", name + ".json"))


def mesh(shape, color, **material):
    mat = {"color": color}
    mat.update(material)
    return {"type": "MeshRenderer", "shape": shape, "material": mat}


def box(size, color, **material):
    return mesh({"kind": "Box", "size": size}, color, **material)


def marker(size):
    # The translucent editor marker that trigger components hide when they start.
    return box([size[0], size[1], 0.2], [1, 1, 1, 0.3])


def trigger_box(size, offset=None):
    c = {"type": "BoxCollider2D", "size": size, "isTrigger": True}
    if offset:
        c["offset"] = offset
    return c


class Level:
    def __init__(self, name, turret_health=None, hills=None):
        self.name = name
        self.turret_health = turret_health  # gun turrets grow tougher from level to level
        self.hills = hills  # a terrain.Hills: the level's own rolling ground, or None for flat roads
        self.children = []
        self.count = {}
        self.dx = 0  # shift of everything added from now on, along x

    def prologue(self, length, enemies=(), save_at=40, gap_at=None):
        """Rolling dunes from the start line to `length`, flat where something stands (the trucks aim
        along the road, so a target needs a level approach); the level's own layout follows, shifted.
        A level with hills of its own gets a flat road here, which the hills then shape.
        `save_at`: x of the first save point (None: the layout has it); `gap_at`: x of a 7-unit gap
        in the road, a crash there before any save point ends the run."""
        pts, x = [[-40, -8], [20, -8]], 20
        while x + 40 < length and not self.hills:
            if not any(x - 12 <= at <= x + 90 for _, at in enemies):
                pts += [[x + 12, -6.8], [x + 22, -6.8], [x + 34, -8]]
            x += 40
        pts.append([length + 1, -8])
        if gap_at is None:
            self.ground(pts, name="Dunes")
        else:
            self.ground([p for p in pts if p[0] < gap_at] + [[gap_at, -8]], name="Dunes")
            self.fall_zone(gap_at, gap_at + 7, -16)
            # The far side lies lower, so a front wheel that dropped in the gap lands instead of
            # striking the edge.
            self.ground([[gap_at + 7, -8.6], [gap_at + 19, -8]] + [p for p in pts if p[0] > gap_at + 19],
                        name="Dunes")
        if save_at is not None:
            self.save_point(save_at, -8)
        for x in range(8, length, 70):
            self.cactus(x, -8.5)
        for x in range(-20, length, 110):
            self.rock(x, -8.8, 1.8)
        for x in range(45, length, 150):
            self.pylon(x, -8.5)
        for kind, at in enemies:
            if kind == "crates":
                self.crates(at, -8, health=3)
            elif kind == "barrels":
                self.barrels(at, -8, health=3)
            else:
                self.enemy(kind, at, -8)
        self.dx = length + 40

    def unique(self, base):
        n = self.count.get(base, 0)
        self.count[base] = n + 1
        return base if n == 0 else f"{base}{n + 1}"

    def path(self, *names):
        return {"ref": "/".join((self.name,) + names)}

    def add(self, obj):
        obj["position"][0] += self.dx
        self.children.append(obj)
        return obj

    # ---- track -----------------------------------------------------------------------------
    def ground(self, points, rock=False, name="Track", active=True):
        obj = {"name": self.unique(name), "position": [0, 0, Z],
               "components": [{"type": "TrackGround", "points": points, "depth": 7,
                               "groundColor": ROCK if rock else SAND,
                               "topColor": ROCK_TOP if rock else SAND_TOP}]}
        if not active:
            obj["active"] = False
        return self.add(obj)

    def fall_zone(self, x0, x1, y):
        w = x1 - x0
        return self.add({"name": self.unique("FallZone"), "position": [(x0 + x1) / 2, y, Z],
                         "components": [trigger_box([w, 3]), box([w, 3, 0.2], [1, 0.2, 0.2, 0.3]),
                                        {"type": "checkFallDown"}]})

    def cam_back(self, x0, y0, x1, y1):
        for name, x, y, exit_ in (("CamBackStart", x0, y0, False), ("CamBackEnd", x1, y1, True)):
            c = {"type": "camBackMoveTrigger"}
            if exit_:
                c["isExitTrigger"] = True
            self.add({"name": self.unique(name), "position": [x, y + 3, Z],
                      "components": [trigger_box([1, 6]), marker([1, 6]), c]})

    # ---- save point and destination -----------------------------------------------------------
    def save_point(self, x, y):
        name = self.unique("SavePoint")
        p = lambda child: self.path(name, child)
        return self.add({
            "name": name, "position": [x, y + 2.2, Z],
            "components": [trigger_box([1.5, 5]),
                           {"type": "BikeTrigger", "savepointPinkColor": p("Pink"), "savepointBaseColor": p("Base"),
                            "tempCube": p("Cube"), "Type": "isSavePoint"}],
            "children": [
                {"name": "Pole", "position": [0, 0.6, 2.6],
                 "components": [mesh({"kind": "Cylinder", "radius": 0.12, "height": 5, "axis": "Y"}, "#d8d2c8")]},
                {"name": "Flag", "position": [0.6, 2.6, 2.6], "components": [box([1.2, 0.7, 0.05], "#ff4fa3")]},
                {"name": "Pink", "position": [0, -1.9, 0], "rotation": [-90, 0, 0],
                 "components": [{"type": "ParticleSystem", "looping": True, "rateOverTime": 14,
                                 "startLifetime": 1.2, "startSpeed": 1.6, "startSize": 0.35,
                                 "startColor": "#ff4fa3", "shape": {"type": "Sphere", "radius": 0.6}}]},
                {"name": "Base", "position": [0, -2.1, 0],
                 "components": [{"type": "ParticleSystem", "looping": True, "rateOverTime": 10,
                                 "startLifetime": 0.8, "startSpeed": 0.6, "startSize": 0.6,
                                 "startColor": "#fff1dc", "shape": {"type": "Sphere", "radius": 1}}]},
                {"name": "Cube", "components": [box([1.5, 5, 0.2], [1, 1, 1, 0.3])]}]})

    def destination(self, x, y, stop=16):
        self.ground(flat(x - 4, x + stop + 90, y), name="RunOut")
        # Tall triggers: a truck that comes over the last hill in the air still passes through them.
        self.add({"name": "destinationTrigger", "position": [x, y + 7, Z], "components": [trigger_box([1, 16])]})
        self.add({"name": "destinationHit", "position": [x + stop, y + 7, Z], "components": [trigger_box([1, 16])]})
        self.add({"name": "FinishGate", "position": [x, y, Z], "children": [
            {"name": "Left", "position": [0, 3.2, -3.2], "components": [box([0.6, 6.4, 0.6], STEEL)]},
            {"name": "Right", "position": [0, 3.2, 3.2], "components": [box([0.6, 6.4, 0.6], STEEL)]},
            {"name": "Banner", "position": [0, 6.6, 0],
             "components": [box([0.6, 1, 7], "#f2c14e", texture="stripes", textureScale=[1, 4])]},
            {"name": "LampL", "position": [0, 7.4, -3.2],
             "components": [mesh({"kind": "Sphere", "radius": 0.35, "segments": 10}, "#ffe9a8")]},
            {"name": "LampR", "position": [0, 7.4, 3.2],
             "components": [mesh({"kind": "Sphere", "radius": 0.35, "segments": 10}, "#ffe9a8")]}]})

    # ---- props ------------------------------------------------------------------------------
    def crates(self, x, y, rows=(3, 2, 2, 1), health=4):
        name = self.unique("Crates")
        pieces, s = [], 1.3
        for r, n in enumerate(rows):
            for i in range(n):
                px = (i - (n - 1) / 2) * (s + 0.05)
                pieces.append({"name": f"C{len(pieces)}", "position": [round(px, 3), round(s / 2 + r * (s + 0.02), 3), 0],
                               "components": [box([s, s, s], "#9c6b3c", texture="stripes", textureScale=[1, 1])]})
        w = max(rows) * (s + 0.05)
        h = len(rows) * (s + 0.02)
        return self.add({"name": name, "position": [x, y, Z], "tag": "crates",
                         "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                                        {"type": "BoxCollider2D", "size": [round(w, 3), round(h, 3)],
                                         "offset": [0, round(h / 2, 3)]},
                                        {"type": "cratesController", "Health": health,
                                         "crates": [self.path(name, p["name"]) for p in pieces]}],
                         "children": pieces})

    def barrels(self, x, y, rows=(3, 3, 2, 1), health=3):
        """A barrel pyramid, tall enough (5.6 units) to stand in every truck's line of fire."""
        name = self.unique("Barrels")
        pieces = []
        for r, n in enumerate(rows):
            for i in range(n):
                k = len(pieces)
                pieces.append({"name": f"B{k}", "position": [round((i - (n - 1) / 2) * 1.0, 3), 0.7 + r * 1.4,
                                                             0.3 if k % 2 else -0.3],
                               "components": [mesh({"kind": "Cylinder", "radius": 0.45, "height": 1.4, "axis": "Y",
                                                    "segments": 14}, "#d9a21b" if k % 2 else "#3c6e71")]})
        w, h = max(rows) * 1.0, len(rows) * 1.4
        return self.add({"name": name, "position": [x, y, Z], "tag": "barrels",
                         "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                                        {"type": "BoxCollider2D", "size": [w, h], "offset": [0, h / 2]},
                                        {"type": "barrelController", "Health": health,
                                         "barrels": [self.path(name, p["name"]) for p in pieces]}],
                         "children": pieces})

    def door(self, x, y, health=6):
        return self.add({"name": self.unique("Gate"), "position": [x, y, Z], "tag": "door",
                         "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                                        {"type": "BoxCollider2D", "size": [0.8, 5.5], "offset": [0, 2.75]},
                                        {"type": "doorController", "Health": health, "center": [0, 2.75, 0],
                                         "size": [1, 5.5, 6]}],
                         "children": [
                             {"name": "Panel", "position": [0, 2.75, 0],
                              "components": [box([0.6, 5.5, 5.6], RUST, texture="stripes", textureScale=[1, 3])]},
                             {"name": "PostL", "position": [0, 3, -3.1], "components": [box([0.8, 6, 0.6], STEEL)]},
                             {"name": "PostR", "position": [0, 3, 3.1], "components": [box([0.8, 6, 0.6], STEEL)]},
                             {"name": "Beam", "position": [0, 6.2, 0], "components": [box([1.0, 0.4, 6.8], STEEL)]}]})

    def oil_tanker(self, x, y, health=8):
        """A tank trailer up on a loading ramp, so its tank stands in every truck's line of fire."""
        self.mound(x, y, 1.8, top=7)
        y += 1.8
        return self.add({"name": self.unique("OilTanker"), "position": [x, y, Z], "tag": "oilTank",
                         "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                                        {"type": "BoxCollider2D", "size": [6, 2.6], "offset": [0, 1.5]},
                                        {"type": "oilTanker", "m_TankMask": ["Debris"], "center": [0, 1.5, 0],
                                         "size": [7, 3, 4], "Health": health, "maxHealth": health}],
                         "children": [
                             {"name": "Tank", "position": [-0.6, 1.9, 0],
                              "components": [mesh({"kind": "Cylinder", "radius": 1.1, "height": 4.6, "axis": "X",
                                                   "segments": 18}, "#c9c2b6")]},
                             {"name": "Cab", "position": [2.5, 1.4, 0], "components": [box([1.4, 1.8, 2.0], "#7b2d26")]},
                             {"name": "Chassis", "position": [0, 0.45, 0], "components": [box([6.4, 0.5, 2.0], "#2b2b2b")]},
                             {"name": "Stripe", "position": [-0.6, 1.9, 0],
                              "components": [mesh({"kind": "Cylinder", "radius": 1.12, "height": 0.5, "axis": "X"},
                                                  "#e67e22")]}]})

    def hanging(self, x, y):
        return self.add({"name": self.unique("HangingLoad"), "position": [x, y, Z],
                         "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 2},
                                        {"type": "BoxCollider2D", "size": [1.2, 1.6]}, {"type": "HitDetector"},
                                        box([1.2, 1.6, 1.2], "#6e5a48")],
                         "children": [{"name": "Chain", "position": [0, 3, 0],
                                       "components": [mesh({"kind": "Cylinder", "radius": 0.05, "height": 4.4,
                                                            "axis": "Y"}, "#3a3a3a")]}]})

    # ---- enemies (templates) ------------------------------------------------------------------
    # Standing enemies are lifted on a mound into every truck's line of fire (2.6 to 4.5 units above
    # the road, the guns of the five trucks); the truck drives over the mound once the enemy is down.
    MOUNDS = {"enemies/gun_turret": 2.2, "enemies/robo": 2.0, "enemies/beam_turret": 1.2}

    def mound(self, x, y, h, top=4):
        t = top / 2
        self.ground([[x - t - 10, y], [x - t, y + h], [x + t, y + h], [x + t + 10, y]], rock=True, name="Mound")

    def enemy(self, template, x, y, name=None, **overrides):
        if not has_template(template):
            return None
        h = self.MOUNDS.get(template, 0)
        if h:
            self.mound(x, y, h)
        overrides = dict(overrides)
        if template == "enemies/gun_turret" and self.turret_health:
            overrides.setdefault("staticEnemy1Controller", {"Health": self.turret_health})
        if template == "enemies/junk_car":
            h += 0.65  # the wreck's box is centred on its object: set it on the road
        obj = {"name": self.unique(name or template.split("/")[-1].title().replace("_", "")),
               "template": template, "position": [x, y + h, Z]}
        if overrides:
            obj["components"] = [dict(type=k, **v) for k, v in overrides.items()]
        return self.add(obj)

    def spaceship(self, x, y, trigger_x, trigger_y):
        ship = self.enemy("enemies/spaceship", x, y, name="SpaceShip",
                          movingShip={"posY": y, "horizontalSpeed": 0})
        if ship is None or not has_template("enemies/spaceship_trigger"):
            return
        self.add({"name": self.unique("SpaceShipTrigger"), "template": "enemies/spaceship_trigger",
                  "position": [trigger_x, trigger_y, Z],
                  "components": [{"type": "spaceShipTriggerCheck", "spaceShipObj": self.path(ship["name"])}]})

    def big_robot_gate(self, x, y, cam_trigger_x):
        """The boss stands before a gate that closes the road; the gate rides on the boss's stand and
        sinks into the road when the boss dies (a little shallower than the road, so no face of it
        shares one of the road's). The view changes to the second camera as the truck nears."""
        if not has_template("enemies/big_robo"):
            return
        self.add({"name": self.unique("CameraChange"), "position": [cam_trigger_x, y + 3, Z],
                  "components": [trigger_box([1, 6]), marker([1, 6]), {"type": "changeCamera"}]})
        self.add({"name": self.unique("BigRoboStand"), "template": "enemies/big_robo", "position": [x, y, Z],
                  "children": [{"name": "Gate", "position": [5, 0, 0],
                                "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                                               {"type": "BoxCollider2D", "size": [2, 10], "offset": [0, 5]},
                                               box([2, 10, 6.6], STEEL, texture="stripes", textureScale=[1, 3])]}]})

    # ---- moving pieces ----------------------------------------------------------------------------
    def swing_bridge(self, x, y, length=12):
        """A bridge over a gap that starts to heave up and down (10 units) once the truck is across."""
        self.add({"name": self.unique("BridgeMount"), "position": [x, y, Z], "children": [
            {"name": "Bridge", "tag": "Path",
             "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                            {"type": "BoxCollider2D", "size": [length, 0.8], "offset": [length / 2, -0.4]},
                            box([length, 0.8, 6], STEEL)],
             "children": [{"name": "StartTrigger", "position": [length - 0.8, 0, 0],
                           "components": [trigger_box([1, 4], [0, 2]), marker([1, 4]),
                                          {"type": "movIngBridgeTrigger"}]},
                          {"name": "Deck", "position": [length / 2, 0.05, 0],
                           "components": [box([length, 0.1, 5.6], "#8a6a4a", texture="stripes",
                                              textureScale=[6, 1])]},
                          {"name": "RailL", "position": [length / 2, 0.6, -3],
                           "components": [box([length, 0.2, 0.2], RUST)]},
                          {"name": "RailR", "position": [length / 2, 0.6, 3],
                           "components": [box([length, 0.2, 0.2], RUST)]}]}]})
        self.fall_zone(x, x + length, y - 10)

    def bridge_exit(self, x, y, repeat=False):
        c = {"type": "movIngBridgeTrigger", "movingBridgeExitTrigger": True} if repeat else {"type": "movingBridgeExitTrigger"}
        self.add({"name": self.unique("BridgeExit"), "position": [x, y + 2, Z],
                  "components": [trigger_box([1, 4]), marker([1, 4]), c]})

    def lift_platform(self, x, y, length=20):
        """A platform that rises once the truck is on it. Its lift target is its local position plus
        30 units, taken as a world position: the mount 20 units up makes that a 10-unit lift."""
        # Added as is: the mount stays at x 0 and the platform carries the level's shift itself.
        self.children.append({"name": self.unique("PlatformMount"), "position": [0, 20, 0], "children": [
            {"name": "Platform", "position": [x + self.dx, y - 20, Z], "tag": "Path",
             "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                            {"type": "BoxCollider2D", "size": [length, 1], "offset": [length / 2, -0.5]},
                            box([length, 1, 6], "#6b7d5c")],
             "children": [{"name": "LiftTrigger", "position": [6.5, 0, 0],
                           "components": [trigger_box([1, 10], [0, 5]), marker([1, 4]),
                                          {"type": "movingPlatform"}]},
                          {"name": "Stripe", "position": [length / 2, 0.02, 0],
                           "components": [box([length, 0.06, 5.8], "#f2c14e", texture="stripes",
                                              textureScale=[8, 1])]}]}]})
        self.fall_zone(x, x + length, y - 14)

    def platform_exit(self, x, y):
        self.add({"name": self.unique("PlatformExit"), "position": [x, y + 2, Z],
                  "components": [trigger_box([1, 4]), marker([1, 4]), {"type": "movingPlatform", "isExitTrigger": True}]})

    def pontoon(self, x, y, length=19, amplitude=0.25):
        """A moored ship bobbing on a water gap: it takes the truck on board until the exit trigger.
        The ship holds a truck that touches it with its body (wheels do not count), so a low ridge
        across the deck brushes the truck's belly on the way over."""
        name = self.unique("Ferry")
        self.add({"name": name, "position": [x + length / 2, y, Z], "tag": "Path",
                  "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                                 {"type": "PolygonCollider2D",
                                  "points": [[-length / 2 - 1.2, -0.6], [-length / 2, 0], [-1.3, 0], [0, 0.85], [1.3, 0], [length / 2, 0],
                                             [length / 2 + 1.2, -0.6], [length / 2, -1.2], [-length / 2, -1.2]]},
                                 {"type": "movingShip", "horizontalSpeed": 0, "verticalSpeed": 1.6,
                                  "amplitude": amplitude, "posY": y},
                                 {"type": "movingpathShip"}],
                  "children": [
                      {"name": "Hull", "position": [0, -1.2, 0], "components": [box([length, 1.6, 6.5], "#3f4a57")]},
                      {"name": "Deck", "position": [0, -0.2, 0], "components": [box([length, 0.4, 6.2], "#8a6a4a")]},
                      {"name": "Ridge", "position": [0, 0, -3.1], "components": [
                          mesh({"kind": "Extruded", "depth": 6.2, "points": [[-1.3, 0], [0, 0.85], [1.3, 0]]},
                               "#6e5238")]},
                      {"name": "Cabin", "position": [-length / 2 + 1.5, 1.2, 3.6],
                       "components": [box([2.4, 2.4, 1.0], "#d6d1c4")]},
                      {"name": "Funnel", "position": [-length / 2 + 1.5, 3.0, 3.6],
                       "components": [mesh({"kind": "Cylinder", "radius": 0.4, "height": 1.4, "axis": "Y"}, RUST)]}]})

    def water(self, x0, x1, y):
        self.add({"name": self.unique("Water"), "position": [(x0 + x1) / 2, y, Z + 0.5],
                  "components": [box([x1 - x0, 0.4, 9], [0.16, 0.35, 0.45, 0.85])]})

    def hidden_path(self, trigger_x, y, x0, x1):
        """A stretch of road over a gap that only appears when the truck passes the trigger: a low
        arch, 1 unit up in its middle."""
        path = self.ground([[x0, y], [(x0 + x1) / 2, y + 1], [x1, y]], rock=True, name="HiddenPath")["name"]
        rays = self.unique("Rays")
        self.add({"name": rays, "position": [(x0 + x1) / 2, y + 1.5, Z],
                  "components": [box([x1 - x0, 3, 5], [0.5, 0.9, 1.0, 0.35])]})
        self.add({"name": self.unique("PathTrigger"), "position": [trigger_x, y + 3, Z],
                  "components": [trigger_box([1, 6]), marker([1, 6]),
                                 {"type": "transPathTrigger", "Rays": self.path(rays), "Path": self.path(path)}]})

    # ---- scenery ----------------------------------------------------------------------------------
    def rock(self, x, y, s, z=4.5):
        self.add({"name": self.unique("Rock"), "position": [x, y, Z + z], "rotation": [0, 25 * (x % 3), 8],
                  "components": [box([s, s * 0.8, s], ROCK)]})

    def cactus(self, x, y, z=5):
        self.add({"name": self.unique("Cactus"), "position": [x, y, Z + z], "children": [
            {"name": "Trunk", "position": [0, 1.5, 0],
             "components": [mesh({"kind": "Cylinder", "radius": 0.3, "height": 3, "axis": "Y", "segments": 8}, "#4f7a3a")]},
            {"name": "Arm", "position": [0.55, 1.9, 0],
             "components": [mesh({"kind": "Cylinder", "radius": 0.2, "height": 1.2, "axis": "Y", "segments": 8}, "#4f7a3a")]}]})

    def pylon(self, x, y, z=7):
        self.add({"name": self.unique("Pylon"), "position": [x, y, Z + z], "children": [
            {"name": "Mast", "position": [0, 5, 0], "components": [box([0.5, 10, 0.5], STEEL)]},
            {"name": "Arm", "position": [0, 9.5, 0], "components": [box([4, 0.3, 0.3], STEEL)]}]})

    def build(self):
        if self.hills:
            seed = zlib.crc32(f"{self.name}/{self.hills.variant}".encode())
            terrain.shape(self.children, self.hills, random.Random(seed))
        return {"name": self.name, "children": self.children}


def flat(x0, x1, y):
    return [[x0, y], [x1, y]]


# ---------------------------------------------------------------------------------------------------
# The levels. The truck is created at x -4.4 on a road at y -8; every level drives to the right.

def level2():
    L = Level("Level2", turret_health=3,
              hills=terrain.Hills(height=(2.8, 4.2), grade=(0.14, 0.24), gap=(2, 7), shapes={"roller": 3, "dip": 1}, variant=0))
    L.prologue(480, [("crates", 110), ("enemies/gun_turret", 190)])
    L.ground([[-40, -8], [20, -8], [34, -6.5], [48, -6.5], [60, -8], [150, -8]])
    L.enemy("enemies/gun_turret", 0, -8)
    L.crates(80, -8, health=3)
    L.fall_zone(150, 157, -16)
    L.ground([[157, -8.4], [200, -8.4], [214, -6.8], [228, -6.8], [240, -8], [330, -8]])
    L.save_point(166, -8.4)
    L.barrels(190, -8.4, health=2)
    L.enemy("enemies/gun_turret", 270, -8)
    L.destination(315, -8)
    for x in (10, 70, 140, 205, 300):
        L.cactus(x, -8)
    for x in (30, 100, 170, 235):
        L.rock(x, -8.5, 1.6)
    return L


def level4():
    L = Level("Level4", turret_health=4,
              hills=terrain.Hills(height=(3.3, 4.8), grade=(0.18, 0.28), gap=(2, 7), shapes={"roller": 2, "dip": 1, "jump": 1}, variant=2))
    L.prologue(440, [("barrels", 120), ("enemies/gun_carrier", 230), ("crates", 280)])
    L.ground([[-40, -8], [24, -8], [36, -6], [46, -6], [56, -8.5], [110, -8.5], [122, -7.5], [132, -7.5]])
    L.enemy("enemies/gun_turret", -12, -8)
    L.door(70, -8.5, health=5)
    L.fall_zone(132, 139, -16)
    L.ground([[139, -8], [200, -8], [212, -6], [226, -6], [240, -8], [320, -8]])
    L.save_point(148, -8)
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
    for x in (12, 80, 150, 232, 330, 440):
        L.cactus(x, -8.5)
    for x in (40, 130, 210, 300):
        L.pylon(x, -8.5)
    return L


def level6():
    L = Level("Level6", turret_health=4,
              hills=terrain.Hills(height=(3, 5), grade=(0.2, 0.3), gap=(2, 7), shapes={"roller": 2, "jump": 1, "drop": 1}, variant=4))
    L.prologue(440, [("enemies/gun_turret", 110), ("barrels", 160), ("enemies/robo", 280)], save_at=250, gap_at=225)
    L.ground([[-40, -8], [30, -8], [42, -6.5], [54, -6.5], [66, -8], [110, -8]])
    L.enemy("enemies/gun_turret", 0, -8)
    L.crates(86, -8, health=4)
    # A swing bridge over a gap, a climb to the mesa and down to the lake, far enough for a truck
    # thrown off the mesa's edge to land before the water; then a ferry over the lake.
    L.swing_bridge(110, -8)
    L.ground([[122, -8], [136, -8], [152, -2], [162, 1.6], [186, 1.6], [204, -4], [260, -4]], rock=True)
    L.save_point(130, -8)
    L.enemy("enemies/beam_turret", 175, 1.6)
    L.water(260, 282, -6)
    L.fall_zone(260, 282, -10)
    L.pontoon(261.5, -4)
    L.bridge_exit(288, -4)
    L.ground([[282, -4], [314, -4], [338, -7], [426, -7]])
    L.save_point(296, -4)
    L.enemy("enemies/opp_truck", 351, -6)
    L.door(381, -7, health=6)
    L.destination(396, -7)
    for x in (15, 60, 140, 306, 411):
        L.rock(x, -8.5 if x < 100 else -7.5, 2.0)
    for x in (90, 336):
        L.pylon(x, -8.5)
    return L


def level8():
    L = Level("Level8", turret_health=5,
              hills=terrain.Hills(height=(3.8, 5.5), grade=(0.22, 0.32), gap=(2, 7), shapes={"jump": 1, "climb": 2, "drop": 1, "roller": 2}, variant=10))
    L.prologue(380, [("crates", 100), ("enemies/gun_turret", 190), ("enemies/opp_truck", 290)])
    L.ground([[-40, -8], [26, -8], [40, -6], [52, -6], [64, -8], [100, -8]])
    L.barrels(-22, -8, health=3)
    L.enemy("enemies/gun_turret", 6, -8)
    L.save_point(84, -8)
    # The lift up the cliff, then a hidden road over the canyon, shown by a trigger ahead of its edge.
    L.lift_platform(100, -8)
    L.ground([[120.4, -8], [120.4, -2], [123, -2], [150, -2]], rock=True)
    L.platform_exit(127, -2)
    L.save_point(132, -2)
    L.spaceship(160, 9, 140, 1)
    L.hidden_path(138, -2, 150, 174)
    L.fall_zone(150, 174, -17)
    L.ground([[174, -2], [204, -2], [220, -4], [250, -4], [270, -3], [300, -3]], rock=True)
    L.enemy("enemies/robo", 188, -2)
    L.enemy("enemies/gun_carrier", 240, -3.2)
    L.enemy("enemies/junk_car", 284, -3)
    L.fall_zone(300, 306, -13)
    L.ground([[306, -3.4], [370, -3.4], [382, -4], [440, -4]])
    L.save_point(316, -3.4)
    L.enemy("enemies/beam_turret", 335, -3.4)
    L.crates(398, -4, health=5)
    L.destination(412, -4)
    for x in (10, 70, 190, 330, 430):
        L.cactus(x, -8 if x < 100 else -4)
    return L


def level10():
    L = Level("Level10", turret_health=5,
              hills=terrain.Hills(height=(4.5, 6), grade=(0.24, 0.32), gap=(2, 7), shapes={"roller": 2, "dip": 1, "jump": 1, "climb": 1, "whoops": 2}, variant=26))
    L.prologue(200, [("enemies/gun_turret", 50), ("enemies/robo", 150)])
    L.ground([[-40, -8], [24, -8], [36, -4.5], [46, -4.5], [58, -8], [120, -8]])
    L.enemy("enemies/gun_turret", 0, -8)
    L.crates(84, -8, health=4)
    # Swing bridge, then the climb to the mesa and a pull-back stretch down to the lake.
    L.swing_bridge(120, -8)
    L.ground([[132, -8], [148, -8], [160, -4], [168, -3], [180, 1.6], [212, 1.6], [228, -2], [270, -2]], rock=True)
    L.save_point(140, -8)
    L.enemy("enemies/beam_turret", 196, 1.6, staticEnemy2Controller={"Health": 6})
    L.cam_back(212, 1.6, 296, -2)
    # Ferry over the lake.
    L.water(270, 292, -4)
    L.fall_zone(270, 292, -8)
    L.pontoon(271.5, -2)
    L.bridge_exit(298, -2, repeat=True)
    L.ground([[292, -2], [340, -2], [352, -6], [380, -6]])
    L.save_point(304, -2)
    L.enemy("enemies/opp_truck", 322, -1)
    # Lift up the cliff, the spaceship, and the hidden road.
    L.lift_platform(380, -6)
    L.ground([[400.4, -6], [400.4, 0], [403, 0], [424, 0]], rock=True)
    L.platform_exit(406, 0)
    L.save_point(408, 0)
    L.spaceship(440, 12, 410, 3)
    L.hidden_path(412, 0, 424, 446)
    L.fall_zone(424, 446, -15)
    L.ground([[446, 0], [462, 0], [474, 2.5], [484, 2.5], [496, -1], [530, -1], [542, -3.5], [552, -3.5], [562, -2],
              [580, -2]], rock=True)
    L.enemy("enemies/gun_carrier", 510, -0.2)
    L.enemy("enemies/junk_car", 571, -2)
    L.fall_zone(580, 587, -12)
    L.ground([[587, -2.4], [830, -2.4]])
    L.save_point(596, -2.4)
    # The boss holds the gate; the view changes as the truck comes near.
    L.big_robot_gate(680, -2.4, 646)
    L.door(740, -2.4, health=6)
    L.destination(800, -2.4)
    for x in (10, 90, 160, 310, 370, 460, 600, 760):
        L.rock(x, -8.5 if x < 120 else -2.5, 2.2)
    for x in (240, 560, 700):
        L.pylon(x, -3)
    return L


def scenery():
    def ridge(name, z, color, points):
        return {"name": name, "position": [0, 0, z],
                "components": [mesh({"kind": "Extruded", "depth": 6, "points": points}, color)]}
    far = [[-80, -30], [-80, 6]]
    near = [[-80, -30], [-80, -2]]
    for i in range(0, 16):
        x = -60 + i * 55
        far += [[x, 22 if i % 3 == 0 else 10 + (i * 7) % 9], [x + 25, 14 + (i * 5) % 11]]
        near += [[x + 10, 2 + (i * 3) % 6], [x + 40, -3 + (i * 7) % 5]]
    far += [[860, 8], [860, -30]]
    near += [[860, -2], [860, -30]]
    mesas = []
    for i, (x, w, h) in enumerate([(40, 30, 18), (190, 40, 26), (380, 34, 30), (560, 46, 22), (720, 30, 27)]):
        mesas.append({"name": f"Mesa{i}", "position": [x, -10 + h / 2, 80],
                      "components": [box([w, h, 10], "#8c4f3a")],
                      "children": [{"name": "Cap", "position": [0, h / 2 + 0.5, 0],
                                    "components": [box([w + 2, 1, 11], "#a8644a")]}]})
    return {"name": "Scenery", "children": [
        ridge("RidgeFar", 90, "#6b4a6e", far),
        ridge("RidgeNear", 55, "#9c5b4e", near),
        {"name": "Desert", "position": [360, -10, 20], "components": [box([900, 1, 34], "#c8925e")]},
        {"name": "SunDisc", "position": [260, 24, 140],
         "components": [mesh({"kind": "Sphere", "radius": 14, "segments": 20}, "#ffcf7a")]}] + mesas}


def report(levels):
    """Prints each level's climb and fall per 100 units of road and its longest straight stretch."""
    for level in levels:
        end = next(o["position"][0] for o in level.children if o["name"] == "destinationHit")
        climb, straight = terrain.measure(level.children, end)
        print(f"{level.name}: {climb:.1f} units of climb and fall per 100 of road, longest straight {straight:.0f}")


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(CONTENT, "scenes", "Theme1.json")
    with open(source) as f:
        theme1 = json.load(f)
    levels = [level2(), level4(), level6(), level8(), level10()]
    objects = []
    for obj in theme1["objects"]:
        name = obj["name"]
        if name == "Scenery" or (name.startswith("Level") and name[5:].isdigit()):
            continue
        obj = json.loads(json.dumps(obj))
        for c in obj.get("components", []):
            if c["type"] == "Camera":
                c["skyTop"], c["skyBottom"] = SKY_TOP, SKY_BOTTOM
            if c["type"] == "Light":
                c["color"], c["intensity"] = "#ffc08a", 1.0
                obj["rotation"] = [24, -40, 0]
            if c["type"] == "levelsController":
                c["levels"] = [{"ref": l.name} for l in levels]
            if c["type"] == "gamePlayHandler":
                c["star1Value"], c["star2Value"], c["star3Value"] = 0.1, 0.3, 0.5
        objects.append(obj)
        if name == "Levels":
            objects.append(scenery())
            objects += [l.build() for l in levels]
    report(levels)
    out = os.path.join(CONTENT, "scenes", "Theme2.json")
    with open(out, "w") as f:
        f.write('{\n  "objects": [\n')
        f.write(",\n".join("    " + json.dumps(o) for o in objects))
        f.write("\n  ]\n}\n")


if __name__ == "__main__":
    main()
