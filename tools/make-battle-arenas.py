#!/usr/bin/env python3
"""Writes the battle arenas of assets/levels/battle/ as Tiled JSON (.tmj), each with its
tileset (tilesets/<arena>.tsj) and the picture Tiled shows for it (tilesets/<arena>.png).

The game draws its own art: each tile names its sprite ("sprite" property) and, for the
block tile, the template it stands for ("template"). The PNG only makes the maps open and
edit in Tiled; a map saved by Tiled still loads.

Layout conventions (see the content brief):
  * 13 rows by 21 columns, so the whole arena stays in view; outer walls;
  * four start markers ("noRespBlock"), one in each inner corner, each with its two
    free neighbours; the layout is symmetric left to right and top to bottom, so no
    place is favoured;
  * the blocks are scattered again on every match (only their number matters); the
    builder keeps every start and its neighbours clear and rings each start with blocks;
  * power-ups worth fighting for: more bombs, more range and speed often, the passes
    and the remote control rarely (a life is worth nothing in a one-life battle).

Run from the repository root:  python3 tools/make-battle-arenas.py
"""
import os
import random
import zlib

import levelgen
from levelgen import TILE, TileDef, boost, lay_frame, map_document, shade_ground, write_map, write_tileset

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "levels", "battle")
ROWS = 13
COLUMNS = 21


class Arena:
    def __init__(self, file, name, look, block, colours, pillars, blocks, power_ups, seed):
        self.file, self.name, self.look, self.block = file, name, look, block
        self.colours, self.pillars, self.blocks, self.power_ups, self.seed = colours, pillars, blocks, power_ups, seed


def classic_pillars(c, r):
    return c % 2 == 0 and r % 2 == 0


def hall_pillars(c, r):
    # Rows of columns every fourth column, and single pillars between them on rows 4 and 8:
    # long open lanes across the middle, cover near the walls.
    return (c % 4 == 2 and r % 2 == 0) or (c % 4 == 0 and r % 4 == 0)


ARENAS = [
    Arena("Colosseum", "Colosseum", "Colosseum", "Crate",
          {"ground": (232, 200, 140), "wall": (200, 80, 60), "pillar": (224, 154, 26), "block": (176, 114, 60)},
          classic_pillars, 80,
          [("Bomb", 4), ("Fire", 4), ("Speed", 2), ("BombControl", 1), ("BombPass", 1), ("BlockPass", 1),
           ("ExplosionPass", 1)], 7),
    Arena("Frost Hall", "Frost Hall", "Frost", "IceBlock",
          {"ground": (191, 230, 246), "wall": (90, 122, 184), "pillar": (238, 242, 250), "block": (138, 212, 244)},
          hall_pillars, 90,
          [("Bomb", 3), ("Fire", 3), ("Speed", 3), ("BlockPass", 1), ("ExplosionPass", 1)], 11),
]


# ---------------------------------------------------------------------------------------
# Tileset

def tiles_of(arena):
    base = "Sprites/Tiles/" + arena.look
    col = arena.colours
    return [
        TileDef("ground", base + "/Ground/0", colour=col["ground"]),
        TileDef("ground2", base + "/Ground/1", colour=col["ground"]),
        TileDef("ground3", base + "/Ground/2", colour=col["ground"]),
        TileDef("ground4", base + "/Ground/3", colour=col["ground"]),
        TileDef("groundShadow", base + "/GroundShadow/0", colour=tuple(v * 3 // 4 for v in col["ground"])),
        TileDef("wall", base + "/Wall/0", "Grid", colour=col["wall"], mark="wall"),
        TileDef("pillar", base + "/Pillar/0", "Grid", colour=col["pillar"], mark="pillar"),
        TileDef("noRespBlock", colour=(60, 200, 90), mark="start"),
        TileDef(arena.block, "Sprites/Blocks/%s/Idle/0" % arena.block, template="Battle Blocks/" + arena.block,
                colour=col["block"], mark="block"),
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

def build_arena(arena, gids, tileset):
    w = COLUMNS
    rnd = random.Random(arena.seed)

    def at(c, r):
        return r * w + c

    walls, solid = lay_frame(w, ROWS, gids, lambda c, r: "pillar" if arena.pillars(c, r) else None)
    ground = shade_ground(w, ROWS, solid, gids, rnd)

    starts = [(1, 1), (w - 2, 1), (1, ROWS - 2), (w - 2, ROWS - 2)]
    reserved = set()
    for (c, r) in starts:
        walls[at(c, r)] = gids["noRespBlock"]
        for dc, dr in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
            reserved.add((c + dc, r + dr))
    for (c, r) in starts:
        for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            cell = (c + dc, r + dr)
            if cell not in solid:
                assert cell in reserved
    free = [(c, r) for r in range(1, ROWS - 1) for c in range(1, w - 1)
            if (c, r) not in solid and (c, r) not in reserved]
    assert len(free) >= arena.blocks, arena.name
    # Drawn symmetric for the editor's sake; the builder scatters them again anyway.
    rnd.shuffle(free)
    placed = set()
    for (c, r) in free:
        if len(placed) >= arena.blocks:
            break
        for cell in {(c, r), (w - 1 - c, r), (c, ROWS - 1 - r), (w - 1 - c, ROWS - 1 - r)}:
            if len(placed) < arena.blocks and cell not in placed and cell in free:
                placed.add(cell)
    for cell in placed:
        walls[at(*cell)] = gids[arena.block]

    spawn = [boost(kind) for kind, _ in arena.power_ups]
    counts = [count for _, count in arena.power_ups]
    props = [
        {"name": "arena", "type": "string", "value": arena.name},
        {"name": "numberOfGameObjects", "type": "string", "value": ",".join(str(n) for n in counts)},
        {"name": "spawnGameObjects", "type": "string", "value": ",".join(spawn)},
    ]

    return map_document(w, ROWS, props, tileset, ground, walls)


def main():
    os.makedirs(os.path.join(OUT, "tilesets"), exist_ok=True)
    for arena in ARENAS:
        gids, tileset = write_arena_tileset(arena)
        name = arena.file + ".tmj"
        write_map(os.path.join(OUT, name), build_arena(arena, gids, tileset))
        print("wrote", os.path.join("battle", name))


if __name__ == "__main__":
    main()
