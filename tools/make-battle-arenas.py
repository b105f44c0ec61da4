#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the battle arenas of assets/levels/battle/ as Tiled JSON (.tmj), each with its
tileset (tilesets/<arena>.tsj) and the picture Tiled shows for it (tilesets/<arena>.png).

Eight arenas, one in the look of each stage (its floor, walls and breakable blocks), of
different shapes and sizes: an open field, a meadow of scattered trees, docks of islands
joined by bridges, a forest of narrow corridors, a ring round a lava lake, four rooms,
a hall of columns and a throne room's cross.

The game draws its own art: each tile names its sprite ("sprite" property) and, for the
block tile, the template it stands for ("template"). The PNG only makes the maps open and
edit in Tiled; a map saved by Tiled still loads.

Layout conventions (see the content brief):
  * at most 25 columns by 13 rows, odd both ways, so the whole arena stays in view;
    outer walls;
  * four start markers ("noRespBlock"), one in each inner corner, each with its two
    free neighbours; the layout is symmetric left to right and top to bottom, so no
    place is favoured; every floor cell can be reached from every start;
  * the blocks are scattered again on every match (only their number matters); the
    builder keeps every start and its neighbours clear and rings each start with blocks;
  * power-ups worth fighting for: more bombs, more range and speed often, the passes
    and the remote control rarely (a life is worth nothing in a one-life battle).

The script checks each layout (symmetry, starts, reachability) before writing it.

Run from the repository root:  python3 tools/make-battle-arenas.py
"""
import os
import random
import zlib

import levelgen
from levelgen import LOOKS, TILE, TileDef, boost, lay_frame, map_document, reachable, shade_ground, write_map, \
    write_tileset

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "levels", "battle")

# The stand-in colours of each stage's tiles in the editor: ground, wall, pillar, block.
STAGE_COLOURS = {
    1: ((214, 176, 128), (150, 84, 60), (120, 70, 52), (186, 92, 62)),
    2: ((120, 184, 96), (70, 120, 60), (52, 96, 48), (60, 150, 70)),
    3: ((150, 196, 220), (110, 84, 60), (92, 70, 50), (168, 120, 72)),
    4: ((84, 120, 72), (44, 70, 40), (36, 58, 34), (70, 110, 52)),
    5: ((90, 70, 70), (60, 40, 44), (48, 32, 36), (150, 70, 50)),
    6: ((160, 160, 170), (100, 100, 120), (84, 84, 100), (130, 130, 150)),
    7: ((150, 120, 150), (96, 70, 110), (80, 58, 92), (140, 100, 150)),
    8: ((200, 170, 90), (120, 60, 70), (100, 48, 60), (210, 170, 60)),
}

STANDARD = [("Bomb", 4), ("Fire", 4), ("Speed", 2), ("BombControl", 1), ("BombPass", 1), ("BlockPass", 1),
            ("ExplosionPass", 1)]


class Arena:
    def __init__(self, file, stage, width, height, inner, blocks, power_ups, seed):
        self.file, self.name, self.stage = file, file, stage
        self.width, self.height, self.inner = width, height, inner
        self.blocks, self.power_ups, self.seed = blocks, power_ups, seed

    @property
    def look(self):
        return LOOKS[self.stage - 1]


# Layouts: what stands on an inner cell, given its distance (dx, dy) from the arena's centre
# cell and the arena's half sizes (hx, hy, the distance of the innermost ring from the
# centre): None for floor, else a tile name. Written on distances, every layout is
# symmetric both ways by construction.

def open_square(dx, dy, hx, hy):
    # The classic field: a pillar on every second cell both ways.
    return "pillar" if dx % 2 == 0 and dy % 2 == 0 else None


def meadow(dx, dy, hx, hy):
    # Trees far apart: long open lanes, little cover.
    return "pillar" if dx % 4 == 2 and dy % 4 == 2 else None


def docks(dx, dy, hx, hy):
    # Water channels split the arena into islands; bridges cross them at the middle and
    # near the ends.
    if dx == 4 and dy not in (0, 4):
        return "water"
    if dy == 2 and dx not in (0, 8, 11):
        return "water"
    if dx in (8, 9) and dy == 4:
        return "pillar"
    return None


def forest(dx, dy, hx, hy):
    # Narrow corridors between long thickets, joined by gaps that do not line up.
    if dy % 2 == 1:
        return None
    if dy == 0:
        return "pillar" if dx % 2 == 0 else None
    gaps = {4: (3, 7, hx), 2: (1, 5)}
    return None if dx in gaps.get(dy, ()) else "pillar"


def lava_ring(dx, dy, hx, hy):
    # A lake of lava in the middle, a ring of ground round it.
    if dx <= 5 and dy <= 2:
        return "lava"
    if dx % 2 == 0 and dy % 2 == 0 and (dx > 6 or dy > 3):
        return "pillar"
    return None


def four_rooms(dx, dy, hx, hy):
    # Walls between four rooms, two doors in each.
    if dx == 0 and dy != 3:
        return "pillar"
    if dy == 0 and dx != 6:
        return "pillar"
    if dx in (3, 8) and dy in (2, 4):
        return "pillar"
    return None


def great_hall(dx, dy, hx, hy):
    # Rows of columns: long lanes across the middle, cover near the walls.
    return "pillar" if (dx % 4 == 0 and dy % 2 == 0) or (dx % 4 == 2 and dy % 4 == 2) else None


def throne_cross(dx, dy, hx, hy):
    # Four great blocks leave a cross through the middle and a gallery all round.
    if 2 <= dx <= 6 and 2 <= dy <= 3:
        return "pillar"
    return None


ARENAS = [
    Arena("Town Square", 1, 21, 13, open_square, 80, STANDARD, 7),
    Arena("Meadow", 2, 23, 13, meadow, 90, STANDARD, 11),
    Arena("Docks", 3, 25, 13, docks, 70, STANDARD, 13),
    Arena("Forest Paths", 4, 21, 13, forest, 60,
          [("Bomb", 4), ("Fire", 3), ("Speed", 2), ("BombControl", 1), ("BlockPass", 1)], 17),
    Arena("Lava Ring", 5, 21, 13, lava_ring, 60, STANDARD, 19),
    Arena("Four Rooms", 6, 23, 13, four_rooms, 80, STANDARD, 23),
    Arena("Great Hall", 7, 21, 13, great_hall, 90,
          [("Bomb", 3), ("Fire", 3), ("Speed", 3), ("BlockPass", 1), ("ExplosionPass", 1)], 29),
    Arena("Throne Cross", 8, 19, 11, throne_cross, 50, STANDARD, 31),
]


# ---------------------------------------------------------------------------------------
# Tileset

def tiles_of(arena):
    base = "Sprites/Tiles/Stage%d" % arena.stage
    ground, wall, pillar, block = STAGE_COLOURS[arena.stage]
    return [
        TileDef("ground", base + "/Ground/0", colour=ground),
        TileDef("ground2", base + "/Ground/1", colour=ground),
        TileDef("ground3", base + "/Ground/2", colour=ground),
        TileDef("ground4", base + "/Ground/3", colour=ground),
        TileDef("groundShadow", base + "/GroundShadow/0", colour=tuple(v * 3 // 4 for v in ground)),
        TileDef("wall", base + "/Wall/0", "Grid", colour=wall, mark="wall"),
        TileDef("pillar", base + "/Pillar/0", "Grid", colour=pillar, mark="pillar"),
        TileDef("water", "Sprites/Tiles/Stage3/Water/0", "Grid", colour=(42, 120, 176)),
        TileDef("lava", "Sprites/Tiles/Stage5/Lava/0", "Grid", colour=(255, 90, 26)),
        TileDef("noRespBlock", colour=(60, 200, 90), mark="start"),
        TileDef(arena.look, "Sprites/Blocks/%s/Idle/0" % arena.look, template="Battle Blocks/" + arena.look,
                colour=block, mark="block"),
    ]


def draw_tile(t):
    """The arenas' own 16x16 stand-in pictures for the editor: framed tiles, a crossed block."""
    r, g, b = t.colour
    px = [[(r, g, b, 255) for _ in range(TILE)] for _ in range(TILE)]
    dark = (max(r - 50, 0), max(g - 50, 0), max(b - 50, 0), 255)
    light = (min(r + 40, 255), min(g + 40, 255), min(b + 40, 255), 255)
    if t.mark in ("wall", "pillar"):
        for y in range(TILE):
            for x in range(TILE):
                if y in (0, TILE - 1) or x in (0, TILE - 1):
                    px[y][x] = dark
                elif t.mark == "wall" and (y % 4 == 3 or (x + (4 if (y // 4) % 2 else 0)) % 8 == 7):
                    px[y][x] = dark
                elif y == 1:
                    px[y][x] = light
    elif t.mark == "block":
        for i in range(TILE):
            px[0][i] = px[TILE - 1][i] = px[i][0] = px[i][TILE - 1] = dark
            px[i][i] = px[i][TILE - 1 - i] = dark
    elif t.mark == "start":
        px = levelgen.draw_tile(t)  # the start marker looks as on every map
    else:
        rnd = random.Random(zlib.crc32(t.name.encode()))
        for _ in range(10):
            px[rnd.randrange(TILE)][rnd.randrange(TILE)] = dark
        for i in range(TILE):
            px[0][i] = px[i][0] = dark
    return px


def write_arena_tileset(arena):
    stem = arena.file.lower().replace(" ", "-")
    gids = write_tileset(os.path.join(OUT, "tilesets"), stem, tiles_of(arena), draw=draw_tile)
    return gids, "tilesets/%s.tsj" % stem


# ---------------------------------------------------------------------------------------
# Arenas

def layout(arena):
    """The inner tile name of every cell (None for floor), checked as the conventions say."""
    w, h = arena.width, arena.height
    assert w % 2 == 1 and h % 2 == 1 and w <= 25 and h <= 13, arena.name
    cx, cy = w // 2, h // 2
    hx, hy = cx - 1, cy - 1

    def inner(c, r):
        return arena.inner(abs(c - cx), abs(r - cy), hx, hy)

    solid = {(c, r) for r in range(h) for c in range(w)
             if c in (0, w - 1) or r in (0, h - 1) or inner(c, r)}
    starts = [(1, 1), (w - 2, 1), (1, h - 2), (w - 2, h - 2)]
    for (c, r) in starts:
        assert (c, r) not in solid, (arena.name, "start", c, r)
        free = [(c + dc, r + dr) for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)) if (c + dc, r + dr) not in solid]
        assert len(free) == 2, (arena.name, "start", c, r, "needs its two neighbours free")
    floor = {(c, r) for r in range(h) for c in range(w) if (c, r) not in solid}
    for start in starts:
        seen = reachable(start, lambda p: p in floor)
        assert seen == floor, (arena.name, "unreachable", sorted(floor - seen)[:5])
    return inner, solid, starts


def build_arena(arena, gids, tileset):
    w, h = arena.width, arena.height
    rnd = random.Random(arena.seed)
    inner, solid, starts = layout(arena)

    def at(c, r):
        return r * w + c

    walls, solid = lay_frame(w, h, gids, inner)
    flat = {(c, r) for (c, r) in solid if inner(c, r) in ("water", "lava") and 0 < c < w - 1 and 0 < r < h - 1}
    ground = shade_ground(w, h, solid, gids, rnd, flat=flat)

    reserved = set()
    for (c, r) in starts:
        walls[at(c, r)] = gids["noRespBlock"]
        for dc, dr in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
            reserved.add((c + dc, r + dr))
    free = [(c, r) for r in range(1, h - 1) for c in range(1, w - 1)
            if (c, r) not in solid and (c, r) not in reserved]
    assert len(free) >= arena.blocks, arena.name
    # Drawn symmetric for the editor's sake; the builder scatters them again anyway.
    rnd.shuffle(free)
    placed = set()
    for (c, r) in free:
        if len(placed) >= arena.blocks:
            break
        for cell in {(c, r), (w - 1 - c, r), (c, h - 1 - r), (w - 1 - c, h - 1 - r)}:
            if len(placed) < arena.blocks and cell not in placed and cell in free:
                placed.add(cell)
    for cell in placed:
        walls[at(*cell)] = gids[arena.look]

    spawn = [boost(kind) for kind, _ in arena.power_ups]
    counts = [count for _, count in arena.power_ups]
    props = [
        {"name": "arena", "type": "string", "value": arena.name},
        {"name": "numberOfGameObjects", "type": "string", "value": ",".join(str(n) for n in counts)},
        {"name": "spawnGameObjects", "type": "string", "value": ",".join(spawn)},
    ]

    return map_document(w, h, props, tileset, ground, walls)


def preview(arena):
    """The layout as text, top row first: '#' wall, 'p' pillar, '~' water or lava, 'S' start."""
    inner, solid, starts = layout(arena)
    rows = []
    for r in range(arena.height):
        line = ""
        for c in range(arena.width):
            frame = c in (0, arena.width - 1) or r in (0, arena.height - 1)
            kind = "wall" if frame else inner(c, r)
            line += "S" if (c, r) in starts else {"wall": "#", "pillar": "p", "water": "~", "lava": "~"}.get(kind, ".")
        rows.append(line)
    return "\n".join(rows)


def main():
    import sys
    if "--preview" in sys.argv:
        for arena in ARENAS:
            print(arena.name, "(%s, %dx%d)" % (arena.look, arena.width, arena.height))
            print(preview(arena))
            print()
        return
    os.makedirs(os.path.join(OUT, "tilesets"), exist_ok=True)
    # The arenas this script no longer makes go with their tilesets.
    keep = {arena.file + ".tmj" for arena in ARENAS}
    keep_sets = {arena.file.lower().replace(" ", "-") for arena in ARENAS}
    for name in os.listdir(OUT):
        if name.endswith(".tmj") and name not in keep:
            os.remove(os.path.join(OUT, name))
    for name in os.listdir(os.path.join(OUT, "tilesets")):
        if os.path.splitext(name)[0] not in keep_sets:
            os.remove(os.path.join(OUT, "tilesets", name))
    for arena in ARENAS:
        gids, tileset = write_arena_tileset(arena)
        name = arena.file + ".tmj"
        write_map(os.path.join(OUT, name), build_arena(arena, gids, tileset))
        print("wrote", os.path.join("battle", name))


if __name__ == "__main__":
    main()
