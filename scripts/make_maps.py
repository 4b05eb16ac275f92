#!/usr/bin/env python3
"""Writes the four battle maps to content/Maps/<Name>.json.

Layouts are authored here as code (walls, cover, levels); spawn points, routes and the mission
containers follow from them. Run it after editing a layout, then `korvex-tool check`.
"""
import json
import math
import re
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "content", "Maps")

MATERIALS = {
    "ground": {"color": [0.42, 0.40, 0.36]},
    "concrete": {"color": [0.62, 0.62, 0.60]},
    "brick": {"color": [0.58, 0.32, 0.25]},
    "metal": {"color": [0.45, 0.50, 0.55]},
    "wood": {"color": [0.55, 0.40, 0.24]},
    "crate": {"color": [0.66, 0.52, 0.30]},
    "sand": {"color": [0.76, 0.68, 0.48]},
    "grass": {"color": [0.33, 0.48, 0.26]},
    "rock": {"color": [0.50, 0.48, 0.45]},
    "roof": {"color": [0.35, 0.22, 0.20]},
    "paint": {"color": [0.20, 0.35, 0.60]},
}

BEHAVIOURS = ["Aggressive", "PassiveAggressive", "Patrol"]


def r(v):
    return round(v, 3)


class Map:
    def __init__(self, name, half_x, half_z, ground="ground"):
        self.name = name
        self.half_x, self.half_z = half_x, half_z
        self.geometry = []
        self.team1, self.team2, self.common = [], [], []
        self.enemy_pool, self.sniper_pool, self.player_pool = [], [], []
        self.ways = []
        self.box(0, -0.5, 0, 2 * half_x, 0.5, 2 * half_z, ground)

    # Geometry helpers take the bottom height of the piece, the file stores centres.
    def box(self, x, bottom, z, sx, sy, sz, material, rot=0.0):
        self.geometry.append({"type": "box", "position": [r(x), r(bottom + sy / 2), r(z)],
                              "size": [r(sx), r(sy), r(sz)], "rotationY": rot, "material": material})

    def ramp(self, x, bottom, z, width, rise, run, material, rot=0.0):
        self.geometry.append({"type": "ramp", "position": [r(x), r(bottom), r(z)],
                              "size": [r(width), r(rise), r(run)], "rotationY": rot, "material": material})

    def stairs(self, x, bottom, z, width, rise, run, steps, material, rot=0.0):
        self.geometry.append({"type": "stairs", "position": [r(x), r(bottom), r(z)],
                              "size": [r(width), r(rise), r(run)], "steps": steps,
                              "rotationY": rot, "material": material})

    def cylinder(self, x, bottom, z, radius, height, material):
        self.geometry.append({"type": "cylinder", "position": [r(x), r(bottom + height / 2), r(z)],
                              "radius": radius, "height": height, "material": material})

    def walls(self, height, material, thickness=1.0):
        hx, hz, t = self.half_x, self.half_z, thickness
        self.box(0, 0, hz + t / 2, 2 * hx + 2 * t, height, t, material)
        self.box(0, 0, -hz - t / 2, 2 * hx + 2 * t, height, t, material)
        self.box(hx + t / 2, 0, 0, t, height, 2 * hz, material)
        self.box(-hx - t / 2, 0, 0, t, height, 2 * hz, material)

    def write(self):
        missions_player, containers = {}, {}
        # Mission numbers are indexes into the catalogue's mission list: 0 is the first mission.
        for number in range(12):
            n = number + 1  # difficulty step of the mission
            missions_player[str(number)] = point(self.player_pool[(n - 1) % len(self.player_pool)])
            containers[str(number)] = self.mission(n)
        doc = {
            "name": self.name,
            "materials": MATERIALS,
            "geometry": self.geometry,
            "spawnPoints": {
                "teamOnePoints": [point(p) for p in self.team1],
                "teamTwoPoints": [point(p) for p in self.team2],
                "commonPoints": [point(p) for p in self.common],
                "missionPlayerPoints": missions_player,
            },
            "missionSpawnPointsContainers": containers,
            "waypoints": [{"team": team, "points": [[r(c) for c in p] for p in pts]} for team, pts in self.ways],
            "worldMapData": {"position": [0, 0, 0], "size": [2 * self.half_x, 2 * self.half_z]},
            "environment": self.environment(),
        }
        with open(os.path.join(OUT, self.name + ".json"), "w") as f:
            f.write(compact(json.dumps(doc, indent=1)) + "\n")

    def environment(self):
        return {"skyColor": [0.55, 0.70, 0.90], "fogColor": [0.62, 0.70, 0.80], "fogDensity": 0.012,
                "lightDirection": [-0.4, -1.0, -0.3], "ambient": [0.35, 0.35, 0.38]}

    def mission(self, n):
        """Mission n: more bots, later waves and higher tiers as n grows."""
        starts = 2 + (n + 1) // 2          # 3 .. 8
        later = 1 + n // 3                 # 1 .. 5
        tier = 1 + (n - 1) // 3            # 1 .. 4
        pool = self.enemy_pool
        start_points, threshold_points = [], []
        for i in range(starts):
            p = pool[(n * 3 + i * 5) % len(pool)]
            kind = "AssaultOne" if i % 3 != 2 else ("ShotgunOne" if n % 2 else "AssaultTwo")
            if i == 0 and n >= 4 and self.sniper_pool:
                p = self.sniper_pool[n % len(self.sniper_pool)]
                kind = "SniperOne"
            start_points.append(dict(point(p), behaviourType=BEHAVIOURS[(i + n) % 3],
                                     tierType=kind, tierNumber=tier))
        total = starts + later
        for i in range(later):
            p = pool[(n * 7 + i * 3 + 1) % len(pool)]
            threshold_points.append(dict(point(p), behaviourType="Aggressive",
                                         tierType=["AssaultOne", "AssaultTwo", "ShotgunOne"][i % 3],
                                         tierNumber=tier, threshold=min(total - 1, max(1, starts - 1 - i))))
        return {"startPoints": start_points, "thresholdPoints": threshold_points}


def compact(text):
    """Puts lists of plain numbers on one line."""
    return re.sub(r"\[\s*((?:-?[\d.]+,\s*)*-?[\d.]+)\s*\]",
                  lambda m: "[" + ", ".join(m.group(1).replace(",", " ").split()) + "]", text)


def point(p):
    x, y, z, yaw = p
    return {"position": [r(x), r(y), r(z)], "rotationY": yaw}


def facing(x, z, tx=0.0, tz=0.0):
    """Yaw in degrees that looks from (x, z) toward (tx, tz)."""
    return r(math.degrees(math.atan2(tx - x, tz - z)) % 360)


def pts(coords, y=0.0, look=(0.0, 0.0)):
    return [(x, y, z, facing(x, z, *look)) for x, z in coords]


# --------------------------------------------------------------------------------------------

def warehouse():
    m = Map("Warehouse", 25, 18, "concrete")
    m.walls(7, "metal")
    # Shelving rows with gaps for lanes.
    for z in (-10, -3.5, 3.5):
        m.box(-9, 0, z, 8, 3, 1.2, "metal")
        m.box(9, 0, z, 8, 3, 1.2, "metal")
    m.box(-6, 0, 9.5, 7, 3, 1.2, "metal")  # the last row stops short of the stairs and ramp
    m.box(6, 0, 9.5, 7, 3, 1.2, "metal")
    # Crates for cover in the middle lane and the ends.
    for x, z, s in [(0, 0, 1.5), (-2.5, 1.2, 1.2), (2.5, -1.2, 1.2), (-18, 6, 1.5), (18, -6, 1.5),
                    (-16, -7, 1.2), (16, 7, 1.2), (0, 14, 1.5), (0, -14, 1.5), (-4, -7, 1.2), (4, 7, 1.2)]:
        m.box(x, 0, z, s, s, s, "crate")
    # A mezzanine along the north wall with stairs on the west and a ramp on the east.
    m.box(0, 3, 15.5, 28, 0.4, 5, "concrete")
    for x in (-9, -3, 3, 9):
        m.box(x, 0, 15.5, 0.5, 3, 0.5, "metal")
    m.stairs(-12.5, 0, 10.5, 3, 3.4, 5, 10, "metal")  # climbs north onto the mezzanine
    m.ramp(12.5, 0, 9.0, 3, 3.4, 8, "concrete")
    m.box(0, 3.4, 13.2, 20, 1.0, 0.2, "metal")  # railing
    m.team1 = pts([(-22, -15), (-22, -8), (-22, 0), (-22, 8), (-20, -12), (-20, 4)], look=(0, 0))
    m.team2 = pts([(22, -15), (22, -8), (22, 0), (22, 8), (20, -12), (20, 4)], look=(0, 0))
    m.common = pts([(-22, -15), (22, 15), (-22, 15), (22, -15), (0, -6.5), (0, 6.5), (-14, 0), (14, 0),
                    (-6, -15), (6, 15), (-9, 6.8), (9, -6.8)])
    m.enemy_pool = pts([(14, 0), (18, 12), (20, -14), (8, -6.8), (10, 6.8), (6, 0), (16, -10), (22, 4),
                        (4, 14), (12, -14), (20, 0), (8, 14)], look=(-20, 0))
    m.sniper_pool = pts([(6, 15.5), (-2, 15.5), (2, 15.5)], y=3.4, look=(0, 0))
    m.player_pool = pts([(-22, 0), (-22, -8), (-22, 8)], look=(0, 0))
    m.ways = [
        ("Team1", [(-20, 0, -15), (-14, 0, -6.8), (-14, 0, 6.8), (-20, 0, 14)]),
        ("Team1", [(-6, 0, -15), (0, 0, -6.5), (-6, 0, 0), (0, 0, 6.5), (-6, 0, 15)]),
        ("Team2", [(20, 0, -15), (14, 0, -6.8), (14, 0, 6.8), (20, 0, 14)]),
        ("Team2", [(6, 0, 15), (0, 0, 6.5), (6, 0, 0), (0, 0, -6.5), (6, 0, -15)]),
        ("None", [(-4, 3.4, 15.5), (4, 3.4, 15.5), (12.5, 0, 6), (0, 0, 6.5)]),
        ("None", [(-22, 0, -17), (22, 0, -17), (22, 0, 0), (-22, 0, 0)]),
    ]
    m.environment = lambda: {"skyColor": [0.30, 0.32, 0.36], "fogColor": [0.30, 0.30, 0.32], "fogDensity": 0.02,
                             "lightDirection": [-0.2, -1.0, 0.1], "ambient": [0.42, 0.42, 0.45]}
    return m


def town():
    m = Map("Town", 35, 35, "ground")
    m.walls(4, "brick")
    houses = [(-22, -22, 10, 8), (-22, 0, 10, 10), (-22, 22, 10, 8), (22, -22, 10, 8), (22, 0, 10, 10),
              (22, 22, 10, 8), (0, -24, 12, 6), (0, 24, 12, 6)]
    for x, z, sx, sz in houses:
        m.box(x, 0, z, sx, 6, sz, "brick")
        m.box(x, 6, z, sx + 0.6, 0.4, sz + 0.6, "roof")
    m.cylinder(0, 0, 0, 3.0, 0.9, "concrete")      # fountain basin
    m.cylinder(0, 0.9, 0, 0.6, 2.0, "concrete")
    for x, z, rot in [(-9, -10, 0), (9, 10, 0), (-10, 12, 90), (10, -12, 90)]:
        m.box(x, 0, z, 2, 1.5, 4.4, "paint", rot=rot)  # parked cars
    for x, z in [(-10, 0), (10, 0), (0, -12), (0, 12)]:
        m.box(x, 0, z, 4, 1.1, 0.5, "concrete")        # low walls
    # A market stall roof on posts and a balcony with stairs on the east house.
    m.stairs(15.5, 0, 8.5, 2, 3, 4, 10, "wood", rot=180)
    m.box(15.5, 3, 5.0, 2.5, 0.3, 3.0, "wood")
    m.team1 = pts([(-30, -8), (-30, 8), (-30, 0), (-14, -30), (-14, 30), (-30, -30)], look=(0, 0))
    m.team2 = pts([(30, -8), (30, 8), (30, 0), (14, -30), (14, 30), (30, 30)], look=(0, 0))
    m.common = pts([(-12, -12), (12, 12), (-13, 16), (13, -16), (0, -6), (0, 6), (-6, 0), (6, 0),
                    (-30, 30), (30, -30), (-14, -30), (14, 30), (-30, -14), (30, 14)])
    m.enemy_pool = pts([(12, 12), (13, -16), (6, 0), (30, 0), (30, -14), (30, 14), (14, -30), (14, 30),
                        (0, 6), (0, -6), (8, -17), (8, 17)], look=(-30, 0))
    m.sniper_pool = pts([(15.5, 5.0), (15.5, 4.5)], y=3.3, look=(0, 0))
    # In the west street, clear of the corner houses, so a mission starts with a view.
    m.player_pool = pts([(-30, -12), (-30, 12), (-30, -16)], look=(0, 0))
    m.ways = [
        ("Team1", [(-14, 0, -14), (-14, 0, 14), (-6, 0, 6), (-6, 0, -6)]),
        ("Team1", [(-30, 0, -30), (-14, 0, -30), (-14, 0, -14), (-30, 0, -12)]),
        ("Team2", [(14, 0, 14), (14, 0, -14), (6, 0, -6), (6, 0, 6)]),
        ("Team2", [(30, 0, 30), (14, 0, 30), (14, 0, 14), (30, 0, 12)]),
        ("None", [(-12, 0, -12), (13, 0, -16), (12, 0, 12), (-13, 0, 16)]),
        ("None", [(0, 0, -17), (17, 0, 0), (0, 0, 17), (-17, 0, 0)]),
    ]
    return m


def outpost():
    m = Map("Outpost", 40, 40, "sand")
    m.walls(3, "rock")
    # The compound: sandbag rings with gaps, a command hut and two watchtowers with ramps.
    for x, z, sx, sz in [(-8, -10, 7, 0.8), (8, -10, 7, 0.8), (-8, 10, 7, 0.8), (8, 10, 7, 0.8),
                         (-12, -5, 0.8, 6), (-12, 5, 0.8, 6), (12, -5, 0.8, 6), (12, 5, 0.8, 6)]:
        m.box(x, 0, z, sx, 1.1, sz, "sand")
    m.box(0, 0, 0, 6, 3, 4, "wood")
    m.box(0, 3, 0, 6.6, 0.3, 4.6, "roof")
    for tx, tz, rot in [(-22, -22, 0), (22, 22, 180)]:
        m.box(tx, 0, tz, 4, 3, 4, "wood")  # tower base (solid)
        m.box(tx, 3, tz, 4.4, 0.3, 4.4, "wood")
        d = -1 if rot == 0 else 1
        m.ramp(tx, 0, tz + d * 6.5, 2.4, 3.3, 9, "wood", rot=rot)
    # Shipping containers and rocks scattered for cover.
    for x, z, rot in [(-26, 6, 0), (26, -6, 0), (-6, 26, 90), (6, -26, 90), (-30, -30, 45), (30, 30, 45)]:
        m.box(x, 0, z, 2.5, 2.6, 6, "metal", rot=rot)
    for x, z, rad in [(-16, 18, 1.5), (16, -18, 1.5), (-30, 12, 2.0), (30, -12, 2.0), (0, 30, 1.8), (0, -30, 1.8)]:
        m.cylinder(x, 0, z, rad, 1.8, "rock")
    # A low hill on the west with gentle slopes.
    m.ramp(-30, 0, 20, 8, 1.5, 8, "grass", rot=90)
    m.team1 = pts([(-36, -10), (-36, 0), (-36, 10), (-34, -20), (-34, 20), (-30, -36)], look=(0, 0))
    m.team2 = pts([(36, -10), (36, 0), (36, 10), (34, -20), (34, 20), (30, 36)], look=(0, 0))
    m.common = pts([(-6, -6), (6, 6), (-6, 6), (6, -6), (-20, 0), (20, 0), (0, -20), (0, 20),
                    (-20, -30), (20, 30), (-36, 30), (36, -30)])
    m.enemy_pool = pts([(6, 6), (6, -6), (0, -6), (0, 6), (20, 0), (26, 10), (26, -20), (16, 20),
                        (36, 0), (20, -30), (-6, 6), (10, 18)], look=(-36, 0))
    m.sniper_pool = pts([(22, 22), (-22, -22)], y=3.3, look=(0, 0))
    m.player_pool = pts([(-36, 0), (-36, -10), (-36, 10)], look=(0, 0))
    m.ways = [
        ("Team1", [(-20, 0, -14), (-20, 0, 14), (-6, 0, 6), (-6, 0, -6)]),
        ("Team1", [(-34, 0, -20), (-16, 0, -30), (-10, 0, -20), (-22, 0, -14)]),
        ("Team2", [(20, 0, 14), (20, 0, -14), (6, 0, -6), (6, 0, 6)]),
        ("Team2", [(34, 0, 20), (22, 0, 32), (10, 0, 20), (22, 0, 14)]),
        ("None", [(-6, 0, -6), (6, 0, -6), (6, 0, 6), (-6, 0, 6)]),
        ("None", [(0, 0, -20), (20, 0, 0), (0, 0, 20), (-20, 0, 0)]),
    ]
    m.environment = lambda: {"skyColor": [0.70, 0.78, 0.90], "fogColor": [0.80, 0.76, 0.66], "fogDensity": 0.008,
                             "lightDirection": [-0.5, -1.0, -0.2], "ambient": [0.38, 0.36, 0.32]}
    return m


def complex_():
    m = Map("Complex", 30, 30, "concrete")
    m.walls(5, "concrete")
    # Two blocks with a first floor at 4 m joined by a bridge; stairs and ramps up to it.
    for bx in (-14, 14):
        m.box(bx, 4, 0, 12, 0.4, 20, "concrete")  # first floor slab
        for px in (bx - 5.5, bx + 5.5):
            for pz in (-9.5, 9.5):
                m.box(px, 0, pz, 0.8, 4, 0.8, "concrete")
        # A parapet on the side away from the way up.
        m.box(bx, 4.4, 9.8 if bx < 0 else -9.8, 12, 1.0, 0.3, "metal")
        m.box(bx - 3, 4.4, 0, 3, 1.2, 1.2, "crate")  # cover upstairs
        m.box(bx + 3, 4.4, 4, 1.2, 1.2, 3, "crate")
    m.box(0, 4, 0, 16, 0.4, 3, "metal")   # bridge
    m.stairs(-14, 0, -16, 3, 4.4, 8, 14, "metal")          # climbs north to the west block
    m.ramp(14, 0, 16, 3, 4.4, 8, "concrete", rot=180)       # climbs south to the east block
    m.box(-14, 4, -11, 3, 0.4, 2, "concrete")  # landings join them to the slabs
    m.box(14, 4, 11, 3, 0.4, 2, "concrete")
    # Ground-floor cover: pillars, barriers, crates.
    for x, z in [(-4, -8), (4, 8), (-4, 8), (4, -8), (0, -18), (0, 18), (-24, -20), (24, 20)]:
        m.box(x, 0, z, 1.2, 1.2, 1.2, "crate")
    for x, z in [(-24, 0), (24, 0), (0, -24), (0, 24)]:
        m.box(x, 0, z, 4, 1.1, 0.6, "paint")
    m.team1 = pts([(-27, -10), (-27, 0), (-27, 10), (-27, -20), (-27, 20), (-20, -26)], look=(0, 0))
    m.team2 = pts([(27, -10), (27, 0), (27, 10), (27, -20), (27, 20), (20, 26)], look=(0, 0))
    m.common = pts([(0, -12), (0, 12), (-8, 0), (8, 0), (-20, -24), (20, 24), (-24, 24), (24, -24),
                    (-14, -4), (14, 4)], y=0.0) + pts([(-14, -4), (14, 4), (-11, 6), (11, -6)], y=4.4)
    m.enemy_pool = pts([(8, 0), (0, 12), (20, -24), (24, -24), (27, 0), (14, 4), (20, 24), (8, -14),
                        (22, 10), (22, -10)], look=(-27, 0)) + pts([(14, 4), (11, -6), (17, 6)], y=4.4, look=(-27, 0))
    m.sniper_pool = pts([(18, -6), (10, 7), (-2, 0)], y=4.4, look=(-27, 0))
    # Beside the west barrier rather than behind its end, so the first steps are free.
    m.player_pool = pts([(-27, -4), (-27, -10), (-27, 10)], look=(0, 0))
    m.ways = [
        ("Team1", [(-20, 0, -14), (-20, 0, 14), (-8, 0, 12), (-8, 0, -12)]),
        ("Team1", [(-14, 4.4, -6), (-14, 4.4, 6), (-2, 4.4, 0), (-17, 4.4, 3)]),
        ("Team2", [(20, 0, 14), (20, 0, -14), (8, 0, -12), (8, 0, 12)]),
        ("Team2", [(14, 4.4, 6), (14, 4.4, -6), (2, 4.4, 0), (17, 4.4, 0)]),
        ("None", [(0, 0, -12), (12, 0, 0), (0, 0, 12), (-12, 0, 0)]),
        ("None", [(-14, 4.4, 0), (14, 4.4, 0), (14, 0, 20), (-14, 0, -22)]),
    ]
    return m


def main():
    os.makedirs(OUT, exist_ok=True)
    for make in (warehouse, town, outpost, complex_):
        make().write()


if __name__ == "__main__":
    main()
