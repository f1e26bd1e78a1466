#!/usr/bin/env python3
"""Writes the seven arena files assets/arenas/map_<id>.json from the layouts below.

Usage: tools/arena_gen.py [--out assets/arenas] [--only N]

Every number that shapes how an arena plays sits in this file, so a tuning pass
edits a layout here, regenerates, and measures with tools/arena_stats.py.
Bots wander between the points of the spawn list drawn for the match, so the
spawn lists also decide where on the arena the fights happen.
"""
import argparse
import json
import math
import os


def r2(v):
    return round(v, 2)


def ring(count, radius, turn=0.0, centre=(0, 0)):
    """`count` points evenly on a circle, the first `turn` of a step past +x."""
    return [[r2(centre[0] + radius * math.cos(2 * math.pi * (i + turn) / count)), 0,
             r2(centre[1] + radius * math.sin(2 * math.pi * (i + turn) / count))] for i in range(count)]


def pts(*xz):
    return [[x, 0, z] for x, z in xz]


def floor(x, z, sx, sz, rot=0.0):
    f = {"position": [x, -0.5, z], "size": [sx, 1, sz]}
    if rot:
        f["rotationY"] = r2(rot)
    return f


def region(x, z, d):
    return {"position": [x, 0, z], "diameter": d}


def square():
    """map_1: an open square; a block slides across its middle."""
    h = 24
    return {
        "deathY": -6,
        "floors": [floor(0, 0, 2 * h, 2 * h)],
        "spawnLists": [ring(8, 17, 0.5), ring(10, 12), pts(*[(x, z) for x in (-15, -5, 5, 15) for z in (-13, 13)])],
        "weaponRegions": [region(0, 0, 12), region(-10, -10, 8), region(10, -10, 8), region(-10, 10, 8),
                          region(10, 10, 8)],
        "obstacles": [{
            "position": [-18, 0.75, 0], "size": [4, 1.5, 4], "bouncePower": 600,
            "path": {"waypoints": [[-18, 0.75, 0], [18, 0.75, 0]], "speed": 3.5, "pingPong": True},
        }],
    }


def cross():
    """map_2: two long bridges crossing; a bar sweeps the crossing.

    Tops drive straight between spawn points, so a list either keeps near the crossing (where a line
    from one arm to the next stays on the floor) or runs along one bridge only.
    """
    arm, width = 30, 20
    return {
        "deathY": -6,
        "floors": [floor(0, 0, 2 * arm, width), floor(0, 0, width, 2 * arm)],
        "spawnLists": [
            pts((13, 0), (-13, 0), (0, 13), (0, -13), (7, 7), (-7, -7), (7, -7), (-7, 7)),
            pts((24, 4), (24, -4), (12, 4), (12, -4), (-12, 4), (-12, -4), (-24, 4), (-24, -4)),
            pts((4, 24), (-4, 24), (4, 12), (-4, 12), (4, -12), (-4, -12), (4, -24), (-4, -24), (0, 18)),
        ],
        "weaponRegions": [region(18, 0, 8), region(-18, 0, 8), region(0, 18, 8), region(0, -18, 8),
                          region(0, 0, 12)],
        "obstacles": [{"position": [0, 0.5, 0], "size": [14, 1, 1], "bouncePower": 500, "spin": {"speed": 40}}],
    }


def octagon():
    """map_3: an octagon with a long fast hand and a short slow one turning the other way."""
    h = 24
    return {
        "deathY": -6,
        "floors": [floor(0, 0, 2 * h, 2 * h), floor(0, 0, 2 * h, 2 * h, 45)],
        "spawnLists": [ring(8, 18, 0.5), ring(8, 13), ring(12, 20, 0.5)],
        "weaponRegions": [region(0, 14, 9), region(14, 0, 9), region(0, -14, 9), region(-14, 0, 9),
                          region(6, 6, 6), region(-6, -6, 6)],
        "clockHands": [
            {"pivot": [0, 0.5, 0], "length": 20, "width": 1, "height": 1, "speed": 24, "bouncePower": 500},
            {"pivot": [0, 0.5, 0], "length": 12, "width": 1.5, "height": 1, "speed": -10, "startAngle": 180,
             "bouncePower": 500},
        ],
    }


def strip():
    """map_4: a long strip; at each end a wind blows across it, the two in opposite directions."""
    hx, hz = 36, 13
    return {
        "deathY": -6,
        "floors": [floor(0, 0, 2 * hx, 2 * hz)],
        "spawnLists": [
            pts(*[(x, z) for x in (-28, -10, 10, 28) for z in (-6, 6)]),
            pts(*[(x, 0) for x in (-29, -21, -13, -5, 5, 13, 21, 29)]),
            pts((-30, -6), (-21, 6), (-12, -6), (-4, 6), (4, -6), (12, 6), (21, -6), (30, 6), (0, 0)),
        ],
        "weaponRegions": [region(-26, 0, 9), region(0, 0, 10), region(26, 0, 9), region(-13, 0, 6),
                          region(13, 0, 6)],
        "forceFields": [
            {"position": [-29, 1, 0], "size": [14, 2, 2 * hz], "direction": [0, 0, 1], "strength": 1.5},
            {"position": [29, 1, 0], "size": [14, 2, 2 * hz], "direction": [0, 0, -1], "strength": 1.5},
        ],
    }


def islands():
    """map_5: three islands joined by bridges; a block patrols each bridge.

    Spawn points sit close to the island centres, so the straight drive from one island to the
    next follows a bridge; a list may also use only the two ends of one bridge. A rail guards the
    inner side of each bridge; the outer side is open.
    """
    a, b, c = (-26, -12), (26, -12), (0, 26)
    size, bridge = 26, 8

    def link(p, q):
        dx, dz = q[0] - p[0], q[1] - p[1]
        return floor(r2((p[0] + q[0]) / 2), r2((p[1] + q[1]) / 2), bridge, r2(math.hypot(dx, dz)),
                     math.degrees(math.atan2(dx, dz)))

    def along(p, q, t):
        return [r2(p[0] + (q[0] - p[0]) * t), 0.75, r2(p[1] + (q[1] - p[1]) * t)]

    def patrol(p, q, speed):
        start = along(p, q, 0.35)
        return {"position": start, "size": [2.5, 1.5, 2.5], "bouncePower": 500,
                "path": {"waypoints": [start, along(p, q, 0.65)], "speed": speed, "pingPong": True}}

    def around(centre, count, radius, turn=0.0):
        return ring(count, radius, turn, centre)

    middle = ((a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3)

    def rail(p, q, share):
        """A low rail along the side of the bridge p-q that faces the middle of the three islands."""
        dx, dz = q[0] - p[0], q[1] - p[1]
        length = math.hypot(dx, dz)
        nx, nz = -dz / length, dx / length
        mx, mz = (p[0] + q[0]) / 2, (p[1] + q[1]) / 2
        if (middle[0] - mx) * nx + (middle[1] - mz) * nz < 0:
            nx, nz = -nx, -nz
        off = bridge / 2 + 0.3
        return {"position": [r2(mx + nx * off), 0.5, r2(mz + nz * off)], "size": [0.6, 1, r2(length * share)],
                "rotationY": r2(math.degrees(math.atan2(dx, dz))), "bouncePower": 150}

    return {
        "deathY": -6,
        "floors": [floor(*a, size, size), floor(*b, size, size), floor(*c, size, size),
                   floor(0, -12, 2 * 26 - size + 4, bridge), link(a, c), link(b, c)],
        "spawnLists": [
            around(a, 3, 4) + around(b, 3, 4, 0.5) + around(c, 3, 4, 0.25),
            around(a, 4, 4, 0.125) + around(b, 4, 4, 0.125),
            around(a, 3, 4) + around(c, 3, 4, 0.5) + around(b, 2, 4, 0.25),
        ],
        "weaponRegions": [region(*a, 10), region(*b, 10), region(*c, 10), region(0, -12, 4)],
        "obstacles": [patrol((-15, -12), (15, -12), 2.5), patrol(a, c, 2), patrol(b, c, 2),
                      rail(a, b, 0.5), rail(a, c, 0.45), rail(b, c, 0.45)],
    }


def pit():
    """map_6: a broad ring around a pit; a bar spins at each corner.

    Low rails line the pit, so a top driving across meets a rail instead of the drop; the north and
    south rails have a gap in the middle where a top can still be knocked in.
    """
    outer, band = 24, 16
    mid = outer - band / 2
    inner = outer - band
    t = 0.6
    rails = []
    # Gap in the middle of the north and south rails; the east and west rails are whole.
    for axis, gap in (("z", 2.2), ("x", 0)):
        piece = inner - gap / 2 + t
        at = gap / 2 + piece / 2
        for sign in (1, -1):
            for side in (1, -1):
                edge = side * (inner + t / 2)
                if axis == "z":
                    rails.append({"position": [sign * at, 0.5, edge], "size": [piece, 1, t], "bouncePower": 150})
                else:
                    rails.append({"position": [edge, 0.5, sign * at], "size": [t, 1, piece], "bouncePower": 150})
    return {
        "deathY": -6,
        "floors": [floor(0, mid, 2 * outer, band), floor(0, -mid, 2 * outer, band),
                   floor(-mid, 0, band, 2 * outer), floor(mid, 0, band, 2 * outer)],
        "spawnLists": [
            pts((-14, -14), (0, -mid), (14, -14), (mid, 0), (14, 14), (0, mid), (-14, 14), (-mid, 0)),
            pts((-8, -mid), (8, -mid), (mid, -8), (mid, 8), (8, mid), (-8, mid), (-mid, 8), (-mid, -8)),
            pts((-mid, -12), (-12, -mid), (12, -mid), (mid, -12), (mid, 12), (12, mid), (-12, mid), (-mid, 12),
                (0, -mid), (0, mid)),
        ],
        "weaponRegions": [region(0, -mid, 9), region(mid, 0, 9), region(0, mid, 9), region(-mid, 0, 9)],
        "obstacles": [
            {"position": [x, 0.5, z], "size": [10, 1, 0.8], "bouncePower": 450, "spin": {"speed": s}}
            for x, z, s in ((mid + 4, mid + 4, 50), (mid + 4, -mid - 4, -50), (-mid - 4, mid + 4, -50),
                            (-mid - 4, -mid - 4, 50))
        ] + rails,
    }


def hand():
    """map_7: a hand turns in the middle, a cart drives round the rim, winds blow outward at two sides."""
    h, rim = 28, 22
    return {
        "deathY": -6,
        "floors": [floor(0, 0, 2 * h, 2 * h)],
        "spawnLists": [ring(8, 12, 0.5), ring(8, 18), pts(*[(x, z) for x in (-16, -6, 6, 16) for z in (-9, 9)])],
        "weaponRegions": [region(-12, -12, 9), region(12, -12, 9), region(-12, 12, 9), region(12, 12, 9),
                          region(0, 0, 6)],
        "clockHands": [{"pivot": [0, 0.5, 0], "length": 16, "width": 0.8, "height": 1, "speed": 16,
                        "bouncePower": 500}],
        "obstacles": [{
            "position": [-rim, 0.75, -rim], "size": [3, 1.5, 3], "bouncePower": 600,
            "path": {"waypoints": [[-rim, 0.75, -rim], [rim, 0.75, -rim], [rim, 0.75, rim], [-rim, 0.75, rim]],
                     "speed": 4},
        }],
        "forceFields": [
            {"position": [-rim, 1, 0], "size": [12, 2, 24], "direction": [-1, 0, 0], "strength": 4},
            {"position": [rim, 1, 0], "size": [12, 2, 24], "direction": [1, 0, 0], "strength": 4},
        ],
    }


ARENAS = {1: square, 2: cross, 3: octagon, 4: strip, 5: islands, 6: pit, 7: hand}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets", "arenas"))
    p.add_argument("--only", type=int, choices=sorted(ARENAS))
    a = p.parse_args()
    for mid, make in ARENAS.items():
        if a.only and mid != a.only:
            continue
        with open(os.path.join(a.out, f"map_{mid}.json"), "w") as f:
            json.dump(make(), f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
