#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the survival arenas of assets/levels/survival/ as Tiled JSON (.tmj), each with its
tileset (survival/tilesets/<arena>.tsj) and the picture Tiled shows for it (.png).

The scene "Survival" builds one grid tagged "Grid" per map and plays one of them, drawn at
random. The game draws its own art: each tile names its sprite ("sprite" property) and, for
object tiles, the template it stands for ("template"); the PNG only lets the maps open in
Tiled. A map saved by Tiled still loads.

Layout conventions (see the content brief):
  * 13 rows, odd widths, closed outer walls, the maze's top-left outer corner at (-10, 6);
  * one "noRespBlock" marker (the hero's start) with its neighbours free;
  * a few starting enemies of the first survival kind ("Survival Enemies/0"), far from the
    hero; the replacements of every kill appear where it fell, so the arena stays open:
    no breakable blocks at the start, only pillars;
  * every floor cell is reachable from the start (checked here and by the arena test);
  * the map property "brickLook" names the look of the bricks placed during play (a
    TypeOfSurvivalBlock member: Brick, Bush, Wood, Tree, MagmaStone, CastleBlockI..III).

Run from the repository root:  python3 tools/make-survival-arenas.py
"""
import os
import random
import zlib

from levelgen import TileDef, lay_frame, map_document, shade_ground, unreachable, write_map, write_tileset

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "levels", "survival")
ROWS = 13
FIRST_KIND = "Survival Enemies/0"


class Arena:
    def __init__(self, name, stage, brick_look, width, layout, start, enemies, ground_colour):
        self.name, self.stage, self.brick_look, self.width = name, stage, brick_look, width
        self.layout, self.start, self.enemies, self.ground_colour = layout, start, enemies, ground_colour


# Each arena wears one stage's tiles and one brick look; the layouts differ so that each
# plays differently: the classic pillar grid, an open plaza, a ring of halls, a crossroads.
ARENAS = [
    Arena("Town Square", 1, "Brick", 21, "grid", (10, 5), [(1, 1), (19, 1), (1, 11), (19, 11)],
          (200, 170, 120)),
    Arena("Forest Glade", 2, "Bush", 25, "plaza", (12, 6), [(1, 1), (23, 1), (1, 11), (23, 11), (1, 6), (23, 6)],
          (110, 170, 90)),
    Arena("Volcano Rim", 5, "MagmaStone", 23, "ring", (11, 6), [(1, 1), (21, 1), (1, 11), (21, 11)],
          (120, 70, 60)),
    Arena("Castle Hall", 7, "CastleBlockII", 27, "halls", (13, 6), [(1, 1), (25, 1), (1, 11), (25, 11),
                                                                    (7, 1), (19, 11)],
          (130, 130, 150)),
]


# ---------------------------------------------------------------------------------------
# Tileset

def arena_tiles(arena):
    base = "Sprites/Tiles/Stage%d" % arena.stage
    r, g, b = arena.ground_colour
    return [
        TileDef("ground", base + "/Ground/0", colour=(r, g, b)),
        TileDef("ground2", base + "/Ground/1", colour=(r - 4, g - 6, b - 6)),
        TileDef("ground3", base + "/Ground/2", colour=(r + 4, g + 4, b + 6)),
        TileDef("ground4", base + "/Ground/3", colour=(r - 8, g - 10, b - 8)),
        TileDef("groundShadow", base + "/GroundShadow/0", colour=(r - 50, g - 46, b - 34)),
        TileDef("wall", base + "/Wall/0", collider="Grid", colour=(96, 84, 80), mark="wall"),
        TileDef("pillar", base + "/Pillar/0", collider="Grid", colour=(120, 104, 96), mark="pillar"),
        TileDef("noRespBlock", None, colour=(60, 200, 90), mark="start"),
        TileDef("Slime", "Sprites/Enemies/Slime/Walk/Down/0", template=FIRST_KIND, colour=(92, 194, 92),
                mark="enemy"),
    ]


def file_stem(arena):
    return arena.name.replace(" ", "-")


def write_arena_tileset(arena):
    return write_tileset(os.path.join(OUT, "tilesets"), file_stem(arena), arena_tiles(arena))


# ---------------------------------------------------------------------------------------
# Layouts

def is_pillar(arena, c, r):
    w = arena.width
    if c in (0, w - 1) or r in (0, ROWS - 1):
        return False
    cx, cy = w // 2, ROWS // 2
    grid = c % 2 == 0 and r % 2 == 0
    if arena.layout == "grid":
        return grid
    if arena.layout == "plaza":
        # The classic grid with an open clearing round the middle.
        return grid and (abs(c - cx) > 4 or abs(r - cy) > 2)
    if arena.layout == "ring":
        # A ring of rock round an open crater, with four gaps to cross it.
        ring = abs(c - cx) in (4, 5) and abs(r - cy) <= 3 or abs(r - cy) == 3 and abs(c - cx) <= 5
        gap = c == cx or r == cy
        return (ring and not gap) or (grid and (abs(c - cx) > 6))
    if arena.layout == "halls":
        # Long walls on the even rows split the hall into galleries joined every four columns.
        wall_row = r in (2, 4, 8, 10) and c % 4 != 1 and 2 <= c <= w - 3
        return wall_row or (r == 6 and c % 6 == 0)
    raise ValueError(arena.layout)


def build_arena(arena, gids):
    w = arena.width
    rnd = random.Random(zlib.crc32(arena.name.encode()))
    walls, solid = lay_frame(w, ROWS, gids, lambda c, r: "pillar" if is_pillar(arena, c, r) else None)

    def at(c, r):
        return r * w + c

    ground = shade_ground(w, ROWS, solid, gids, rnd)

    start = arena.start
    if start in solid:
        raise SystemExit("%s: the start %s is a wall" % (arena.name, start))
    free_around = [(start[0] + dc, start[1] + dr) for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1))
                   if (start[0] + dc, start[1] + dr) not in solid]
    if len(free_around) < 2:
        raise SystemExit("%s: the start needs two free neighbours" % arena.name)
    walls[at(*start)] = gids["noRespBlock"]
    for cell in arena.enemies:
        if cell in solid or abs(cell[0] - start[0]) + abs(cell[1] - start[1]) < 6:
            raise SystemExit("%s: enemy cell %s is a wall or too near the start" % (arena.name, cell))
        walls[at(*cell)] = gids["Slime"]

    # Every floor cell must be reachable from the start.
    walled_off = unreachable(w, ROWS, solid, start)
    if walled_off:
        raise SystemExit("%s: cells %s cannot be reached" % (arena.name, walled_off[:5]))

    props = [
        {"name": "arenaName", "type": "string", "value": arena.name},
        {"name": "brickLook", "type": "string", "value": arena.brick_look},
    ]
    return map_document(w, ROWS, props, "tilesets/%s.tsj" % file_stem(arena), ground, walls)


def main():
    os.makedirs(os.path.join(OUT, "tilesets"), exist_ok=True)
    for arena in ARENAS:
        gids = write_arena_tileset(arena)
        name = file_stem(arena) + ".tmj"
        write_map(os.path.join(OUT, name), build_arena(arena, gids))
        print("wrote survival/" + name)


if __name__ == "__main__":
    main()
