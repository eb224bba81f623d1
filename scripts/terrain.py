"""Rolling ground for the generated levels: hills, dips, ramps, jumps and steep climbs laid into the
flat stretches of a level's road, away from everything that stands on it or needs a level approach.

A level's `Hills` says which shapes it uses and how big they are; the shapes are drawn with a
random generator seeded by the level's name, so every level gets ground of its own and the
generators write the same scene every time.
"""
from dataclasses import dataclass, field

# Keep-outs (world units before, after the object's x) where the road stays as the layout made it.
TARGET = (26, 12)       # the guns fire level along the road: a level approach, and the enemy's mound
TANKER = (30, 14)       # the tank trailer stands on a loading ramp 13.5 units long
BOSS = (50, 12)         # the boss's stand: a truck thrown at it lands nose down against its gate
DRIVER = (20, 10)       # an enemy that drives at the truck: a truck thrown at it turns over
HANGING = (24, 8)       # a load hangs 3.8 units above the road: the road must not rise under it
MARKER = (4, 8)         # save points and triggers sit on the road; a resumed truck appears 5 past
START = (-14, 6)        # the truck is made at x -4.4 on a level road
DESTINATION = (30, None)
GAP = (22, 8)           # a wide gap or a moving piece is met level: flying off a crest, a truck
                        # would clear the water under a ferry altogether
LIFT = 34               # a truck must drive onto the lift, not fly over its trigger
NARROW_GAP = 30         # before a gap of 10 units or less: a truck needs a run-up to clear it

TARGET_TAGS = {"crates", "barrels", "door", "oilTank"}
DRIVERS = {"enemies/gun_carrier", "enemies/opp_truck"}
GUNS = {"enemies/gun_turret", "enemies/beam_turret", "enemies/robo"}  # they stand and fire
SCENERY = ("Cactus", "Tree", "Rock", "Bush", "Pylon", "Fence")
SHAPED = ("Track", "Dunes", "Meadow")  # the road itself; mounds, hidden roads and the run-out stay


@dataclass
class Hills:
    height: tuple = (1.5, 3.0)    # units a hill rises (or a dip sinks)
    grade: tuple = (0.12, 0.25)   # rise per unit along the road on the way up
    top: tuple = (1, 4)           # units of flat crest or floor
    gap: tuple = (8, 22)          # units of flat road between two shapes
    shapes: dict = field(default_factory=lambda: {"roller": 1})  # shape name: weight
    variant: int = 0              # another draw of the same kind of ground


def _roller(rng, h, g, top, sign=1):
    up = h / g
    down = h / rng.uniform(g * 0.7, g * 1.3)
    return [(up, sign * h), (up + top, sign * h), (up + top + down, 0)]


def _shape(rng, name, hills):
    h = rng.uniform(*hills.height)
    g = rng.uniform(*hills.grade)
    top = rng.uniform(*hills.top)
    if name == "roller":
        return _roller(rng, h, g, top)
    if name == "dip":
        return _roller(rng, h * 0.8, g, top, -1)
    if name == "jump":
        # A ramp that ends in a drop: the truck leaves it in the air and lands on the road below.
        h *= 0.6
        up = h / g
        # The lip and the landing vary with the ramp (no draw of their own, so the rest of the
        # level's ground stays as it was drawn).
        lip = 1 + (h * 10) % 1
        land = 12 + (up * 10) % 3
        return [(up, h), (up + lip, h), (up + lip, 0), (up + lip + land, 0)]
    if name == "climb":
        # A steep wall to a ledge, then a long way down: a climb that needs the weight forward.
        steep = rng.uniform(0.42, 0.55)
        up = h / steep
        return [(up, h), (up + top, h), (up + top + h / 0.12, 0)]
    if name == "drop":
        # A long rise to a sudden fall: too fast over the edge and the truck lands on its nose.
        up = h / (g * 0.6)
        return [(up, h), (up + top, h), (up + top + h / 0.6, 0), (up + top + h / 0.6 + 10, 0)]
    if name == "whoops":
        pts, x = [], 0.0
        for _ in range(3):
            b = rng.uniform(0.6, 1.1)
            w = rng.uniform(6, 9)
            pts += [(x + w / 2, b), (x + w, 0)]
            x += w
        return pts
    raise ValueError(name)


def _cover(rng, a, b, hills):
    """The level's tallest hill ending at `b` (lower where less road is free): it hides a gun behind
    it from a truck further back, so the gun has the truck in range before the truck has it in sight."""
    g = rng.uniform(sum(hills.grade) / 2, hills.grade[1])
    top = rng.uniform(*hills.top)
    # Steep on the near side, half as steep down towards the gun, so a truck is not thrown at it.
    h = min(rng.uniform(sum(hills.height) / 2, hills.height[1]), (b - a - top - 1) * g / 3)
    if h < 1.5:
        return b, []
    w = 3 * h / g + top
    x = b - w
    return x, [[round(x, 2), None], [round(x + h / g, 2), round(h, 2)], [round(x + h / g + top, 2), round(h, 2)],
               [round(b, 2), 0]]


def _fill(rng, a, b, y, hills, cover=False):
    """Shapes laid from x `a` to `b` on a flat road at height `y`; the points between, in order.
    Where no shape of the level fits any more, a low bump fills the rest. `cover`: the stretch ends
    at a gun's approach, and a cover hill ends it."""
    if cover:
        b, hill = _cover(rng, a, b, hills)
        return _fill(rng, a, b, y, hills) + [[x, y if dy is None else round(y + dy, 2)] for x, dy in hill]
    names = list(hills.shapes)
    weights = [hills.shapes[n] for n in names]
    pts = []
    x = a + min(rng.uniform(*hills.gap) * 0.5, 4)
    while b - x > 5:
        for _ in range(8):
            shape = _shape(rng, rng.choices(names, weights)[0], hills)
            if x + shape[-1][0] <= b:
                break
        else:
            # A bump of the level's mean steepness, no higher than its lowest hill.
            w = min(b - x - 1, 24)
            shape = [(w / 2, min(hills.height[0], w / 2 * sum(hills.grade) / 2)), (w, 0)]
        pts += [[round(x, 2), y]] + [[round(x + dx, 2), round(y + dy, 2)] for dx, dy in shape]
        x += shape[-1][0] + rng.uniform(*hills.gap)
    return pts


def _gun_approaches(children):
    """Where the level approach of each standing gun begins."""
    return {round(o["position"][0] - TARGET[0], 2) for o in children if o.get("template") in GUNS}


def _keepouts(children):
    spans = [START]
    for o in children:
        name, x = o["name"], o["position"][0]
        comps = {c["type"]: c for c in o.get("components", [])}
        if name.startswith(SCENERY) or "TrackGround" in comps or name.startswith(("Water", "Rays", "CanyonWall")):
            continue
        if name.startswith("FallZone"):
            w = comps["BoxCollider2D"]["size"][0]
            before = GAP[0] if w > 10 else NARROW_GAP
            spans.append((x - w / 2 - before, x + w / 2 + GAP[1]))
            continue
        if name.startswith("PlatformMount"):
            for c in o["children"]:
                spans.append((c["position"][0] - LIFT, c["position"][0] + 20 + GAP[1]))
            continue
        if name == "destinationTrigger":
            spans.append((x - DESTINATION[0], float("inf")))
            continue
        if name.startswith("HangingLoad"):
            before, after = HANGING
        elif o.get("template") == "enemies/big_robo":
            before, after = BOSS
        elif o.get("template") in DRIVERS:
            before, after = DRIVER
        elif o.get("tag") == "oilTank":
            before, after = TANKER
        elif "template" in o or o.get("tag") in TARGET_TAGS:
            before, after = TARGET
        else:
            before, after = MARKER
        spans.append((x - before, x + after))
    return spans


def _free(a, b, spans):
    """The parts of [a, b] outside every span."""
    parts = [(a, b)]
    for s0, s1 in spans:
        parts = [p for q0, q1 in parts for p in ((q0, min(q1, s0)), (max(q0, s1), q1)) if p[1] - p[0] > 1e-6]
    return parts


def surface(children):
    """A function x -> height of the highest road at x (None over a gap)."""
    grounds = []
    for o in children:
        for c in o.get("components", []):
            if c["type"] == "TrackGround" and o.get("active", True):
                ox, oy = o["position"][0], o["position"][1]
                grounds.append([(px + ox, py + oy) for px, py in c["points"]])

    def height(x):
        best = None
        for pts in grounds:
            for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
                if x0 <= x <= x1 and x1 > x0:
                    y = y0 + (y1 - y0) * (x - x0) / (x1 - x0)
                    best = y if best is None else max(best, y)
        return best

    return height


def shape(children, hills, rng):
    """Lays the level's hills into its road and sets the roadside scenery on the new ground."""
    before = surface(children)
    spans = _keepouts(children)
    guns = _gun_approaches(children)
    for o in children:
        comps = [c for c in o.get("components", []) if c["type"] == "TrackGround"]
        if not comps or not o["name"].startswith(SHAPED):
            continue
        ox = o["position"][0]
        old = comps[0]["points"]
        pts = [old[0]]
        for (x0, y0), (x1, y1) in zip(old, old[1:]):
            if y0 == y1 and x1 - x0 > 14:
                for a, b in _free(x0 + ox, x1 + ox, [(s0, s1) for s0, s1 in spans]):
                    cover = round(b, 2) in guns
                    pts += [[round(px - ox, 2), py] for px, py in _fill(rng, a, b, y0, hills, cover)]
            pts.append([x1, y1])
        comps[0]["points"] = pts
    after = surface(children)
    for o in children:
        if o["name"].startswith(SCENERY):
            x = o["position"][0]
            b, a = before(x), after(x)
            if a is not None and b is not None:
                o["position"][1] = round(o["position"][1] + a - b, 2)


def measure(children, end):
    """(units of climb and fall per 100 units of road, longest straight stretch) up to x `end`."""
    height = surface(children)
    step = 0.25
    xs = [-40 + i * step for i in range(int((end + 40) / step) + 1)]
    hs = [height(x) for x in xs]
    climb = road = 0.0
    longest = run = 0.0
    last_slope = None
    for h0, h1 in zip(hs, hs[1:]):
        if h0 is None or h1 is None:
            last_slope, run = None, 0.0
            continue
        road += step
        climb += abs(h1 - h0)
        slope = (h1 - h0) / step
        run = run + step if last_slope is not None and abs(slope - last_slope) < 1e-3 else step
        last_slope = slope
        longest = max(longest, run)
    return 100 * climb / road, longest
