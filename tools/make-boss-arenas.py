#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the boss arenas "Stage 2-8" to "Stage 8-8" of assets/levels/ as Tiled JSON (.tmj),
each with its own tileset (tilesets/arena<N>.tsj) and the picture Tiled shows for it
(tilesets/arena<N>.png).

The maps use the same format as the other campaign levels (tools/make-levels.py), written
by the same shared module (tools/levelgen): layers "Ground" and "Walls", tiles that name
their sprite ("sprite") and, for object tiles, the template they stand for ("template"),
and the level properties the builder reads. The
stage's look is the property "stageLook", its ground and walls are the stage's tiles and
its breakable blocks the stage's block look.

A boss level keeps its drawn layout: blocks, bosses and escorts stay where they are drawn.
Every arena has
  * 13 rows, outer walls, the heroes' start markers at the top-left (hero 1) and the
    bottom-left (hero 2), a shelter of blocks before them;
  * the cell centred at (-7.5, 4.5) free for the clock's chasers;
  * the portal's cell, corner (4, 3), free and reachable: it appears there once the boss
    and everything it brought are dead.

The order of the fights (the content brief's suggestion):
  2 Baburuzu, 3 Spidfire, 4 WrapMan, 5 EvilDetonaut, 6 BlackDetonaut,
  7 the two-life variants together (with WrapMan leading them), 8 the final fight.

Run from the repository root:  python3 tools/make-boss-arenas.py
"""
import os
import random

from levelgen import LOOKS, TileDef, boost, lay_frame, map_document, shade_ground, unreachable, write_map, write_tileset

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "levels")
ROWS = 13
LEFT_EDGE = -10
TOP_EDGE = 6
PORTAL_CELL = (4 - LEFT_EDGE, TOP_EDGE - 1 - 3)  # column, row of the cell with corner (4, 3)
CHASER_CELL = (2, 1)  # centred at (-7.5, 4.5)
START = (1, 1)
SECOND_START = (1, ROWS - 2)


# Object tiles of the creatures an arena may hold: tile name -> (template, sprite, colour).
CREATURES = {
    "Baburuzu": ("Boss/Baburuzu", "Sprites/Bosses/Baburuzu/BLUE/Walk/0", (74, 140, 240)),
    "Spidfire": ("Boss/Spidfire", "Sprites/Bosses/Spidfire/BLUE/Walk/0", (48, 80, 192)),
    "Spidfire - Minor": ("Boss/Spidfire - Minor", "Sprites/Bosses/Spidfire/BLUE/Walk/1", (80, 110, 210)),
    "WrapMan": ("Boss/WrapMan", "Sprites/Bosses/WrapMan/BLUE/Walk/Down/0", (232, 220, 192)),
    "WrapMan - Minor": ("Boss/WrapMan - Minor", "Sprites/Bosses/WrapMan/YELLOW/Walk/Down/0", (240, 224, 144)),
    "BlackDetonaut": ("Boss/BlackDetonaut", "Sprites/Bosses/BlackDetonaut/Walk/Down/0", (58, 58, 78)),
    "BlackDetonaut - Minor": ("Boss/BlackDetonaut - Minor", "Sprites/Bosses/BlackDetonaut/Walk/Down/1",
                              (90, 70, 120)),
}
for colour, look, rgb in [("Blue", "BlueDetonaut", (60, 110, 224)), ("Red", "RedDetonaut", (216, 48, 48)),
                          ("Green", "GreenDetonaut", (64, 176, 80)), ("Yellow", "YellowDetonaut", (232, 200, 48)),
                          ("White", "WhiteDetonaut", (232, 232, 240)), ("Black", "BlackDetonaut", (40, 40, 56))]:
    CREATURES["Evil Detonaut - " + colour] = ("Boss/Evil Detonaut - " + colour,
                                              "Sprites/Bosses/EvilDetonaut/%s/Walk/Down/0" % look, rgb)
for kind, rgb in [("Shroom", (208, 74, 60)), ("Frog", (46, 139, 87)), ("Crab", (224, 120, 48)),
                  ("Bat", (138, 90, 200)), ("Knight", (184, 184, 200)), ("Bear", (139, 90, 43))]:
    CREATURES[kind] = ("Enemy/" + kind, "Sprites/Enemies/%s/Walk/Down/0" % kind, rgb)


class Arena:
    def __init__(self, stage, width, layout, creatures, blocks, power_ups, chaser):
        self.stage, self.width, self.layout = stage, width, layout
        # [(tile name, column, row)]
        self.creatures = creatures
        self.blocks, self.power_ups, self.chaser = blocks, power_ups, chaser


# ---------------------------------------------------------------------------------------
# Layouts: which inner cells are solid. Each keeps the start corner, the chasers' cell and
# the portal's cell open, and leaves every open cell reachable.

def classic(c, r, w):
    return c % 2 == 0 and r % 2 == 0


def open_ring(c, r, w):
    """Pillars round the edge of the hall, an open field in the middle for the boss."""
    if not classic(c, r, w):
        return False
    return c <= 4 or c >= w - 5 or r <= 2 or r >= ROWS - 3


def docks(c, r, w):
    """Piers: pillars in the usual grid, and a channel of water down the middle crossed by
    bridges on the odd rows."""
    mid = w // 2
    if c == mid and r % 4 != 1:
        return "water"
    return classic(c, r, w)


def thicket(c, r, w):
    """A forest of short walls: every other pillar grows a neighbour, so the ways wind."""
    if classic(c, r, w):
        return True
    return r % 4 == 2 and c % 4 == 3 and 4 < c < w - 3


def crater(c, r, w):
    """A crater: pools of lava in a broken ring round the open middle, rock pillars at the
    rim."""
    cx, cy = w // 2, ROWS // 2
    if abs(c - cx) + abs(r - cy) == 3 and c % 2 == 0:
        return "lava"
    return classic(c, r, w) and (c < 6 or c > w - 7)


def gate(c, r, w):
    """Two towers flank a courtyard."""
    if classic(c, r, w):
        return True
    return r in (4, 8) and c in (w // 2 - 1, w // 2 + 1)


def halls(c, r, w):
    """Long halls: rows of columns with gaps, as in a castle's galleries."""
    if r in (3, 9) and c % 6 not in (0, 1) and 2 < c < w - 3:
        return True
    return r == 6 and c % 2 == 0 and 2 < c < w - 3 and c % 8 != 0


def throne(c, r, w):
    """The throne room: two colonnades and an open floor before the throne."""
    if c in (4, w - 5) and r % 2 == 0:
        return True
    if r in (2, ROWS - 3) and c % 2 == 0 and 5 < c < w - 6:
        return True
    return False


ARENAS = [
    # Stage 2, meadow: Baburuzu alone in an open field; its bubbles are the escort.
    Arena(2, 21, open_ring, [("Baburuzu", 14, 7)], 26, [("Fire", 1), ("Bomb", 1), ("Speed", 1)], "Dragon"),
    # Stage 3, river docks: Spidfire across the channel, two frogs on the piers.
    Arena(3, 23, docks, [("Spidfire", 17, 7), ("Frog", 19, 3), ("Frog", 19, 9)], 30,
          [("Fire", 2), ("Bomb", 1), ("Speed", 1)], "Dragon"),
    # Stage 4, deep forest: WrapMan vanishes among the thickets; bats flit about.
    Arena(4, 25, thicket, [("WrapMan", 19, 7), ("Bat", 21, 3), ("Bat", 21, 11)], 34,
          [("Fire", 1), ("Bomb", 1), ("BombControl", 1), ("Speed", 1)], "Knight"),
    # Stage 5, volcano: two rival detonauts in the crater.
    Arena(5, 25, crater, [("Evil Detonaut - Red", 19, 5), ("Evil Detonaut - Yellow", 19, 9)], 30,
          [("Fire", 1), ("Bomb", 1), ("Life", 1), ("Speed", 1)], "Knight"),
    # Stage 6, castle gate: the black detonaut waits behind its guard of crabs and shrooms.
    Arena(6, 27, gate, [("BlackDetonaut", 21, 7), ("Crab", 23, 3), ("Crab", 23, 11), ("Shroom", 16, 5),
                        ("Shroom", 16, 9)], 36,
          [("Fire", 1), ("Bomb", 2), ("BombControl", 1), ("Speed", 1)], "Knight"),
    # Stage 7, castle halls: the two-life variants together, WrapMan leading them.
    Arena(7, 29, halls, [("WrapMan", 23, 7), ("Spidfire - Minor", 20, 4), ("WrapMan - Minor", 20, 10),
                         ("BlackDetonaut - Minor", 25, 7)], 38,
          [("Fire", 2), ("Bomb", 2), ("ExplosionPass", 1), ("Life", 1)], "Knight"),
    # Stage 8, throne room: the final fight. The black detonaut holds back while Baburuzu's
    # bubbles and the rivals fight; alone, it uses every trick it has.
    Arena(8, 31, throne, [("BlackDetonaut", 27, 6), ("Baburuzu", 20, 6), ("Evil Detonaut - Green", 24, 3),
                          ("Evil Detonaut - White", 24, 9), ("Spidfire - Minor", 16, 6)], 40,
          [("Fire", 2), ("Bomb", 2), ("BombControl", 1), ("ExplosionPass", 1), ("Life", 1)], "Phantom"),
]


# ---------------------------------------------------------------------------------------
# Tileset

def arena_tiles(arena):
    base = "Sprites/Tiles/Stage%d" % arena.stage
    look = LOOKS[arena.stage - 1]
    tiles = [
        TileDef("ground", base + "/Ground/0", colour=(150, 170, 120)),
        TileDef("ground2", base + "/Ground/1", colour=(146, 164, 114)),
        TileDef("ground3", base + "/Ground/2", colour=(154, 174, 126)),
        TileDef("ground4", base + "/Ground/3", colour=(142, 160, 112)),
        TileDef("groundShadow", base + "/GroundShadow/0", colour=(110, 124, 86)),
        TileDef("wall", base + "/Wall/0", collider="Grid", colour=(96, 84, 80), mark="wall"),
        TileDef("pillar", base + "/Pillar/0", collider="Grid", colour=(120, 104, 96), mark="pillar"),
        TileDef("noRespBlock", None, colour=(60, 200, 90), mark="start"),
        TileDef(look, "Sprites/Blocks/%s/Idle/0" % look, template="Blocks/" + look, colour=(176, 120, 52),
                mark="brick"),
    ]
    # The solid water and lava some layouts hold.
    kinds = {arena.layout(c, r, arena.width) for r in range(1, ROWS - 1) for c in range(1, arena.width - 1)}
    if "water" in kinds:
        tiles.append(TileDef("water", "Sprites/Tiles/Stage3/Water/0", collider="Grid", colour=(60, 120, 200),
                             mark="water"))
    if "lava" in kinds:
        tiles.append(TileDef("lava", "Sprites/Tiles/Stage5/Lava/0", collider="Grid", colour=(255, 90, 26),
                             mark="water"))
    used = []
    for name, _, _ in arena.creatures:
        if name not in used:
            used.append(name)
    for name in used:
        template, sprite, colour = CREATURES[name]
        tiles.append(TileDef(name, sprite, template=template, colour=colour,
                             mark="boss" if template.startswith("Boss/") else "enemy"))
    return tiles


def write_arena_tileset(arena):
    """The arena's tileset; an arena holds several kinds of creature, so the bosses wear a
    crown in the editor's picture."""
    name = "arena%d" % arena.stage
    return write_tileset(os.path.join(OUT, "tilesets"), name, arena_tiles(arena), crown_bosses=True), name


# ---------------------------------------------------------------------------------------
# Maps

def build_arena(arena, gids, tileset):
    w = arena.width
    rnd = random.Random(8000 + arena.stage)

    def at(c, r):
        return r * w + c

    keep_open = {START, SECOND_START, CHASER_CELL, PORTAL_CELL, (1, 2), (2, 1), (1, ROWS - 3), (2, ROWS - 2)}
    keep_open |= {(c, r) for _, c, r in arena.creatures}

    def inner(c, r):
        kind = arena.layout(c, r, w)
        if not kind or (c, r) in keep_open:
            return None
        return kind if kind in ("water", "lava") else "pillar"

    walls, solid = lay_frame(w, ROWS, gids, inner)
    open_cells = {(c, r) for r in range(1, ROWS - 1) for c in range(1, w - 1)} - solid
    assert not unreachable(w, ROWS, solid, START), "Stage %d-8: a walled-off cell" % arena.stage

    # Water and lava lie on the floor and cast no shadow.
    pools = {(c, r) for c, r in solid if walls[at(c, r)] in (gids.get("water"), gids.get("lava"))}
    ground = shade_ground(w, ROWS, solid, gids, rnd, flat=pools)

    walls[at(*START)] = gids["noRespBlock"]
    walls[at(*SECOND_START)] = gids["noRespBlock"]
    for name, c, r in arena.creatures:
        assert (c, r) in open_cells, "Stage %d-8: %s on a solid cell" % (arena.stage, name)
        walls[at(c, r)] = gids[name]

    look = LOOKS[arena.stage - 1]
    # A shelter of blocks before each start, so the heroes have a moment before the fight.
    shelter = [(4, 1), (3, 2), (2, 3), (1, 4), (4, ROWS - 2), (3, ROWS - 3), (2, ROWS - 4), (1, ROWS - 5)]
    taken = set(keep_open)
    placed = 0
    for cell in shelter:
        if cell in open_cells and cell not in taken:
            walls[at(*cell)] = gids[look]
            taken.add(cell)
            placed += 1
    # The rest of the blocks in the left two thirds, away from the bosses' own ground, and
    # never next to the portal's cell on all sides.
    candidates = sorted(c for c in open_cells - taken if c[0] < (2 * w) // 3 and c[0] > 2)
    rnd.shuffle(candidates)
    for cell in candidates:
        if placed >= arena.blocks:
            break
        if abs(cell[0] - PORTAL_CELL[0]) + abs(cell[1] - PORTAL_CELL[1]) <= 1:
            continue
        walls[at(*cell)] = gids[look]
        taken.add(cell)
        placed += 1

    spawn = [boost(kind) for kind, _ in arena.power_ups]
    counts = [count for _, count in arena.power_ups]
    props = [
        {"name": "enemyWhenTimeEnd", "type": "string", "value": "Enemy/" + arena.chaser},
        {"name": "isBossLevel", "type": "bool", "value": True},
        {"name": "numberOfGameObjects", "type": "string", "value": ",".join(str(n) for n in counts)},
        {"name": "spawnGameObjects", "type": "string", "value": ",".join(spawn)},
        {"name": "stageLook", "type": "string", "value": look},
    ]
    return map_document(w, ROWS, props, "tilesets/%s.tsj" % tileset, ground, walls)


def main():
    os.makedirs(os.path.join(OUT, "tilesets"), exist_ok=True)
    for arena in ARENAS:
        gids, tileset = write_arena_tileset(arena)
        name = "Stage %d-8.tmj" % arena.stage
        write_map(os.path.join(OUT, name), build_arena(arena, gids, tileset))
        print("wrote", name)


if __name__ == "__main__":
    main()
