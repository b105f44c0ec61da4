#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the campaign maps of assets/levels/ as Tiled JSON (.tmj), with the shared
tileset of each stage (tilesets/stage<N>.tsj) and the picture Tiled shows for it
(tilesets/stage<N>.png). Levels 1 to 7 of every stage come from here; the boss arenas of
stages 2 to 8 ("Stage S-8") come from tools/make-boss-arenas.py and use these tilesets.

The game draws its own art: each tile names its sprite ("sprite" property) and, for object
tiles, the template it stands for ("template"). The PNG exists so the maps open in Tiled
and can be edited there; a map saved by Tiled still loads.

Layout conventions (see the content brief):
  * 13 rows, odd widths, outer walls, pillars on even columns of even rows;
  * the top-left inner cell is hero 1's start ("noRespBlock"); the cell to its right,
    centred at (-7.5, 4.5), is where the clock's chasers appear, so it stays free;
  * ordinary levels: blocks and enemies are scattered again on every play, so only their
    numbers and kinds matter; the boss level keeps its drawn layout, with the portal cell
    (corner (4, 3): column 14, row 2) open.

Every level has a second start marker in the bottom-right corner for the second hero of a
two-device game. Stages 2 to 8 (see LATER_STAGES) build on the same frame, with a maze of their own per
stage: meadow clearings and hedges, docks cut by deep-water channels with bridges, a forest
of extra trees, volcano lava pools, a castle gate's walls and gateways, castle halls split
into rooms, the throne room's symmetric hall. Every layout is checked here before it is
written (closed, every floor cell reachable from the first start, the clock's cell free,
both starts in a corner with a way out of their own first bomb's blast) and the game's
level checker test checks the files again.

Tile ids are positions in a stage's tileset, so new tiles go at the end of stage_tiles():
maps already written keep their meaning.

Run from the repository root:  python3 tools/make-levels.py
"""
import os
import random

from levelgen import (LOOKS, TileDef, boost, lay_frame, map_document, reachable, shade_ground, write_map,
                      write_tileset)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "levels")
ROWS = 13
LEFT_EDGE = -10
TOP_EDGE = 6

PORTAL = "Portal Prefab"
ENEMIES = ["Slime", "Shroom", "Bat", "Frog", "Crab", "CoinGoblin", "Bear", "Owl", "Flame",
           "Dragon", "Knight", "Phantom"]
BOSSES = ["Arion"]
# The kinds of the later stages, appended to every tileset after the first stage's tiles.
LATER_ENEMIES = ["Snail", "Bee", "Turtle", "Jelly", "Spider", "Wolf", "Imp", "Skeleton", "Gargoyle", "Wizard",
                 "Demon", "CoinMimic"]


# ---------------------------------------------------------------------------------------
# Tileset

# Editor stand-in colours of the later stages: ground, wall, pillar, block (the first
# stage keeps the colours written into stage_tiles()).
STAGE_COLOURS = {
    2: ((108, 188, 88), (120, 136, 120), (150, 166, 150), (60, 140, 60)),
    3: ((88, 180, 216), (140, 96, 64), (176, 124, 80), (200, 150, 100)),
    4: ((58, 122, 72), (70, 90, 76), (98, 122, 102), (40, 110, 70)),
    5: ((84, 68, 78), (90, 74, 94), (106, 42, 42), (90, 74, 94)),
    6: ((176, 176, 184), (120, 128, 152), (164, 170, 188), (196, 154, 102)),
    7: ((198, 192, 214), (88, 100, 142), (122, 136, 188), (176, 120, 72)),
    8: ((122, 74, 138), (90, 58, 122), (120, 80, 150), (200, 60, 90)),
}


def stage_tiles(stage, look):
    base = "Sprites/Tiles/Stage%d" % stage
    if stage in STAGE_COLOURS:
        g, wl, pl, bl = STAGE_COLOURS[stage]
        grounds = [g, tuple(max(v - 6, 0) for v in g), tuple(min(v + 6, 255) for v in g),
                   tuple(max(v - 12, 0) for v in g), tuple(v * 3 // 4 for v in g)]
    else:
        grounds = [(200, 170, 120), (196, 164, 114), (204, 174, 126), (192, 160, 112), (150, 124, 86)]
        wl, pl, bl = (96, 84, 80), (120, 104, 96), (176, 72, 52)
    tiles = [
        TileDef("ground", base + "/Ground/0", colour=grounds[0]),
        TileDef("ground2", base + "/Ground/1", colour=grounds[1]),
        TileDef("ground3", base + "/Ground/2", colour=grounds[2]),
        TileDef("ground4", base + "/Ground/3", colour=grounds[3]),
        TileDef("groundShadow", base + "/GroundShadow/0", colour=grounds[4]),
        TileDef("wall", base + "/Wall/0", collider="Grid", colour=wl, mark="wall"),
        TileDef("pillar", base + "/Pillar/0", collider="Grid", colour=pl, mark="pillar"),
        TileDef("noRespBlock", None, colour=(60, 200, 90), mark="start"),
        TileDef(look, "Sprites/Blocks/%s/Idle/0" % look, template="Blocks/" + look, colour=bl, mark="brick"),
    ]
    palette = [(92, 194, 92), (208, 74, 60), (138, 90, 200), (46, 139, 87), (224, 120, 48), (140, 208, 90),
               (139, 90, 43), (154, 106, 74), (232, 64, 44), (63, 174, 106), (184, 184, 200), (216, 216, 240)]
    for kind, colour in zip(ENEMIES, palette):
        tiles.append(TileDef(kind, "Sprites/Enemies/%s/Walk/Down/0" % kind, template="Enemy/" + kind,
                             colour=colour, mark="enemy"))
    tiles.append(TileDef("Arion", "Sprites/Bosses/Arion/Head/BLUE/FrontBack/0", template="Boss/Arion",
                         colour=(70, 110, 230), mark="boss"))
    # Appended later: the solid water and lava of stages 3 and 5, and the later kinds.
    tiles.append(TileDef("water", "Sprites/Tiles/Stage3/Water/0", collider="Grid", colour=(42, 120, 176)))
    tiles.append(TileDef("lava", "Sprites/Tiles/Stage5/Lava/0", collider="Grid", colour=(255, 90, 26)))
    later = [(150, 110, 180), (255, 210, 63), (80, 160, 90), (210, 168, 255), (60, 60, 70), (138, 147, 180),
             (200, 40, 60), (238, 242, 250), (94, 94, 114), (98, 54, 158), (168, 40, 60), (224, 154, 26)]
    for kind, colour in zip(LATER_ENEMIES, later):
        tiles.append(TileDef(kind, "Sprites/Enemies/%s/Walk/Down/0" % kind, template="Enemy/" + kind,
                             colour=colour, mark="enemy"))
    return tiles


# ---------------------------------------------------------------------------------------
# Levels

class Level:
    def __init__(self, stage, level, width, enemies, blocks, power_ups, chaser, boss=None, pillars="grid",
                 open_start=0):
        self.stage, self.level, self.width = stage, level, width
        self.enemies, self.blocks, self.power_ups = enemies, blocks, power_ups
        self.chaser, self.boss, self.pillars, self.open_start = chaser, boss, pillars, open_start


STAGE1 = [
    # (width, enemies, blocks, power-ups [(kind, count)], clock's chaser)
    Level(1, 1, 21, {"Slime": 4}, 40, [("Fire", 1)], "Bear"),
    Level(1, 2, 23, {"Slime": 3, "Shroom": 2}, 46, [("Bomb", 1)], "Bear"),
    Level(1, 3, 25, {"Slime": 2, "Shroom": 2, "Bat": 2}, 52, [("Fire", 1), ("Speed", 1)], "Bear"),
    Level(1, 4, 27, {"Shroom": 2, "Bat": 3, "CoinGoblin": 1}, 58, [("Bomb", 1), ("Fire", 1)], "Bear"),
    Level(1, 5, 29, {"Shroom": 2, "Bat": 2, "Frog": 2, "CoinGoblin": 1}, 64, [("Life", 1), ("Bomb", 1)], "Bear"),
    Level(1, 6, 31, {"Bat": 2, "Frog": 3, "Crab": 2}, 70, [("Speed", 1), ("Fire", 1), ("BlockPass", 1)], "Dragon"),
    Level(1, 7, 31, {"Bat": 2, "Frog": 2, "Crab": 3, "CoinGoblin": 1}, 68,
          [("BombControl", 1), ("Bomb", 1), ("Fire", 1)], "Dragon"),
    Level(1, 8, 21, {"Slime": 2}, 24, [("Fire", 1), ("Bomb", 1), ("Speed", 1)], "Dragon", boss="Arion",
          pillars="arena"),
]

BOSS_PORTAL = (14, 2)  # column, row of the cell with corner (4, 3)


def is_pillar(level, c, r):
    w = level.width
    if c in (0, w - 1) or r in (0, ROWS - 1):
        return False
    if level.pillars == "arena":
        # Pillars in a sparser pattern round an open middle where the boss coils.
        if (c, r) == BOSS_PORTAL:
            return False
        return c % 4 == 2 and r % 4 == 2 or c % 4 == 0 and r % 4 == 0 and 0 < c < w - 1 and 0 < r < ROWS - 1
    return c % 2 == 0 and r % 2 == 0


def build_level(level, gids):
    w = level.width
    rnd = random.Random(1000 * level.stage + level.level)
    walls, solid = lay_frame(w, ROWS, gids, lambda c, r: "pillar" if is_pillar(level, c, r) else None)

    def at(c, r):
        return r * w + c

    ground = shade_ground(w, ROWS, solid, gids, rnd)

    start = (1, 1)
    walls[at(*start)] = gids["noRespBlock"]
    # Keep the start, the chasers' cell (2, 1) and the cell below the start open.
    reserved = {start, (2, 1), (1, 2), (3, 1), (1, 3)}
    if level.boss:
        reserved.add(BOSS_PORTAL)
    free = [(c, r) for r in range(1, ROWS - 1) for c in range(1, w - 1)
            if (c, r) not in solid and (c, r) not in reserved]
    rnd.shuffle(free)

    def far_cells():
        # Enemies are drawn away from the start (the builder scatters them again anyway).
        return [p for p in free if abs(p[0] - start[0]) + abs(p[1] - start[1]) > 6]

    if level.boss:
        # The drawn layout stays: a few blocks shelter the start from the boss's first rush.
        for cell in ((4, 1), (3, 2), (2, 3), (1, 4)):
            if cell in free:
                free.remove(cell)
                walls[at(*cell)] = gids[level_look(level.stage)]
        cell = (w - 6, ROWS - 4)
        walls[at(*cell)] = gids[level.boss]
        free.remove(cell)
    for kind, count in level.enemies.items():
        for _ in range(count):
            cell = far_cells()[0]
            free.remove(cell)
            walls[at(*cell)] = gids[kind]
    for _ in range(level.blocks):
        cell = free.pop()
        walls[at(*cell)] = gids[level_look(level.stage)]

    # The second hero of a two-device game starts in the bottom-right corner, as in the
    # later stages; drawn last, so that the draws above (and so the levels) stay as they were.
    second = (w - 2, ROWS - 2)
    if walls[at(*second)] == 0:
        walls[at(*second)] = gids["noRespBlock"]

    spawn = ([] if level.boss else [PORTAL]) + [boost(kind) for kind, _ in level.power_ups]
    counts = ([] if level.boss else [1]) + [count for _, count in level.power_ups]
    props = [
        {"name": "enemyWhenTimeEnd", "type": "string", "value": "Enemy/" + level.chaser},
        {"name": "isBossLevel", "type": "bool", "value": bool(level.boss)},
        {"name": "numberOfGameObjects", "type": "string", "value": ",".join(str(n) for n in counts)},
        {"name": "spawnGameObjects", "type": "string", "value": ",".join(spawn)},
        {"name": "stageLook", "type": "string", "value": level_look(level.stage)},
    ]
    return map_document(w, ROWS, props, "tilesets/stage%d.tsj" % level.stage, ground, walls)


def level_look(stage):
    return LOOKS[stage - 1]


# ---------------------------------------------------------------------------------------
# Stages 2 to 8

class Later:
    """One level of stages 2 to 8. `density` is the share of the floor that starts under
    breakable blocks; `portal` lists the kinds a blast over the open portal calls out."""

    def __init__(self, stage, level, width, enemies, power_ups, height=ROWS, density=0.36):
        self.stage, self.level, self.width, self.height = stage, level, width, height
        self.enemies, self.power_ups, self.density = enemies, power_ups, density


# The clock's chasers and the portal's callers, by stage.
STAGE_CHASER = {2: "Bear", 3: "Bear", 4: "Wolf", 5: "Dragon", 6: "Knight", 7: "Wizard", 8: "Demon"}
STAGE_PORTAL = {
    2: ["Bee", "Snail", "Frog"],
    3: ["Turtle", "Crab", "Jelly"],
    4: ["Spider", "Owl", "Wolf"],
    5: ["Imp", "Flame", "Spider"],
    6: ["Skeleton", "Gargoyle", "Imp"],
    7: ["Gargoyle", "Wizard", "Skeleton"],
    8: ["Wizard", "Knight", "Demon"],
}

F, B, S, L = "Fire", "Bomb", "Speed", "Life"
BLP, BMP, RC, VEST = "BlockPass", "BombPass", "BombControl", "ExplosionPass"


def pu(*kinds):
    """Power-ups as (kind, count): a kind named twice hides in two blocks."""
    out = []
    for k in kinds:
        if out and out[-1][0] == k:
            out[-1] = (k, out[-1][1] + 1)
        elif any(k == o[0] for o in out):
            raise ValueError("name a repeated power-up next to itself: " + k)
        else:
            out.append((k, 1))
    return out


LATER_STAGES = [
    # Meadow: the first new wanderers (slow snails, erratic bees); the first chaser at the end.
    Later(2, 1, 23, {"Snail": 3, "Slime": 2, "Bat": 1}, pu(F, B), density=0.34),
    Later(2, 2, 25, {"Snail": 2, "Bee": 2, "Shroom": 2}, pu(B, S), density=0.35),
    Later(2, 3, 27, {"Bee": 3, "Snail": 2, "Frog": 2}, pu(F, B)),
    Later(2, 4, 27, {"Bee": 2, "Frog": 2, "Bat": 2, "CoinGoblin": 1}, pu(L, F, B)),
    Later(2, 5, 29, {"Bee": 3, "Frog": 2, "Snail": 2, "Crab": 1}, pu(B, S, F)),
    Later(2, 6, 31, {"Bee": 3, "Crab": 2, "Frog": 2, "CoinGoblin": 1}, pu(F, B, BLP)),
    Later(2, 7, 33, {"Bee": 3, "Crab": 2, "Frog": 2, "Bear": 1}, pu(B, F, L)),
    # River docks: turtles, jellyfish that drift through crates, crabs; owls that vanish.
    Later(3, 1, 25, {"Turtle": 3, "Snail": 2, "Crab": 1}, pu(F, B)),
    Later(3, 2, 27, {"Turtle": 2, "Jelly": 2, "Crab": 2}, pu(B, S)),
    Later(3, 3, 29, {"Turtle": 2, "Jelly": 2, "Crab": 2, "Frog": 1}, pu(F, B, BMP)),
    Later(3, 4, 29, {"Jelly": 3, "Crab": 2, "Bee": 2, "CoinGoblin": 1}, pu(L, F, B)),
    Later(3, 5, 31, {"Jelly": 2, "Turtle": 2, "Crab": 2, "Owl": 1, "Bee": 1}, pu(S, B, F)),
    Later(3, 6, 33, {"Jelly": 3, "Crab": 2, "Owl": 2, "Bear": 1}, pu(F, B, BLP)),
    Later(3, 7, 35, {"Jelly": 3, "Crab": 3, "Owl": 2, "Bear": 1, "CoinGoblin": 1}, pu(RC, B, F)),
    # Deep forest: spiders, owls, the first wolves (fast chasers), bears.
    Later(4, 1, 27, {"Spider": 3, "Owl": 2, "Frog": 2}, pu(F, B, S)),
    Later(4, 2, 29, {"Spider": 3, "Bear": 1, "Owl": 2, "Bee": 1}, pu(B, S, F)),
    Later(4, 3, 31, {"Spider": 2, "Wolf": 1, "Owl": 2, "Bear": 1, "Frog": 2}, pu(F, L, BMP)),
    Later(4, 4, 31, {"Spider": 3, "Wolf": 2, "Owl": 2, "CoinGoblin": 1}, pu(B, F, S), height=15),
    Later(4, 5, 33, {"Wolf": 2, "Bear": 2, "Spider": 2, "Owl": 2}, pu(F, B, BLP)),
    Later(4, 6, 35, {"Wolf": 2, "Bear": 2, "Spider": 3, "Owl": 2}, pu(RC, B, F, S), height=15),
    Later(4, 7, 35, {"Wolf": 3, "Bear": 2, "Spider": 2, "Owl": 2, "CoinGoblin": 1}, pu(L, B, F, BMP),
          height=15),
    # Volcano: imps that blink about, flames, the first dragons.
    Later(5, 1, 29, {"Imp": 2, "Flame": 2, "Spider": 2, "Bat": 1}, pu(F, B, S), density=0.38),
    Later(5, 2, 31, {"Imp": 2, "Flame": 3, "Wolf": 1, "Crab": 1}, pu(B, F, RC), density=0.38),
    Later(5, 3, 31, {"Imp": 2, "Flame": 3, "Dragon": 1, "Owl": 2}, pu(F, B, S, BLP), height=15, density=0.38),
    Later(5, 4, 33, {"Imp": 3, "Flame": 2, "Dragon": 1, "Wolf": 1, "CoinGoblin": 1}, pu(L, B, F, S),
          density=0.38),
    Later(5, 5, 35, {"Imp": 3, "Flame": 3, "Dragon": 2, "Wolf": 1}, pu(B, F, F, BMP), height=15, density=0.38),
    Later(5, 6, 37, {"Imp": 3, "Flame": 3, "Dragon": 2, "Bear": 1, "CoinGoblin": 1}, pu(RC, B, F, S),
          density=0.38),
    Later(5, 7, 37, {"Imp": 3, "Flame": 3, "Dragon": 2, "Wolf": 2}, pu(L, B, B, F, VEST), height=15,
          density=0.38),
    # Castle gate: skeletons, gargoyles that leap between the walls, the first knights.
    Later(6, 1, 31, {"Skeleton": 3, "Gargoyle": 2, "Flame": 2, "Spider": 1}, pu(F, B, S), density=0.38),
    Later(6, 2, 33, {"Skeleton": 4, "Gargoyle": 2, "Imp": 2}, pu(B, F, VEST), density=0.38),
    Later(6, 3, 33, {"Skeleton": 3, "Gargoyle": 2, "Knight": 1, "Wolf": 1}, pu(F, B, S, BLP), height=15,
          density=0.38),
    Later(6, 4, 35, {"Skeleton": 3, "Gargoyle": 2, "Knight": 1, "Dragon": 1, "CoinGoblin": 1},
          pu(L, B, F, RC), density=0.38),
    Later(6, 5, 37, {"Skeleton": 3, "Gargoyle": 2, "Knight": 2, "Imp": 2}, pu(B, F, S, BMP), height=15,
          density=0.40),
    Later(6, 6, 37, {"Skeleton": 3, "Gargoyle": 3, "Knight": 2, "Dragon": 1}, pu(RC, B, F, F, VEST), height=15,
          density=0.40),
    Later(6, 7, 39, {"Skeleton": 3, "Gargoyle": 3, "Knight": 2, "Dragon": 1, "CoinMimic": 1},
          pu(L, B, B, F, S), height=15, density=0.40),
    # Castle halls: wizards (teleporting chasers) and phantoms that pass through barrels.
    Later(7, 1, 33, {"Wizard": 1, "Phantom": 1, "Skeleton": 3, "Gargoyle": 2, "Flame": 1}, pu(F, B, S, RC),
          density=0.40),
    Later(7, 2, 35, {"Wizard": 2, "Phantom": 1, "Skeleton": 3, "Gargoyle": 2}, pu(B, F, BLP, L), density=0.40),
    Later(7, 3, 35, {"Wizard": 2, "Phantom": 2, "Knight": 2, "Gargoyle": 2}, pu(F, B, S, VEST), height=15,
          density=0.40),
    Later(7, 4, 37, {"Wizard": 2, "Phantom": 2, "Knight": 2, "Skeleton": 2, "CoinMimic": 1},
          pu(L, B, F, BMP, RC), density=0.40),
    Later(7, 5, 37, {"Wizard": 3, "Phantom": 2, "Knight": 2, "Gargoyle": 2}, pu(B, F, F, S, BLP), height=15,
          density=0.40),
    Later(7, 6, 39, {"Wizard": 3, "Phantom": 2, "Knight": 3, "Gargoyle": 2}, pu(RC, B, B, F, VEST), height=15,
          density=0.42),
    Later(7, 7, 41, {"Wizard": 3, "Phantom": 3, "Knight": 3, "Gargoyle": 2, "CoinMimic": 1},
          pu(L, B, B, F, F, S), height=15, density=0.42),
    # Throne room: demons (fast chasers that blink), and the whole castle guard.
    Later(8, 1, 35, {"Demon": 1, "Wizard": 2, "Phantom": 2, "Knight": 2, "Skeleton": 2}, pu(F, B, S, RC),
          density=0.40),
    Later(8, 2, 37, {"Demon": 2, "Wizard": 2, "Phantom": 2, "Knight": 2, "Gargoyle": 1}, pu(B, F, L, VEST),
          density=0.40),
    Later(8, 3, 37, {"Demon": 2, "Wizard": 2, "Phantom": 2, "Knight": 2, "CoinMimic": 1}, pu(F, B, S, BMP, RC),
          height=15, density=0.40),
    Later(8, 4, 39, {"Demon": 2, "Wizard": 3, "Phantom": 2, "Knight": 2, "Gargoyle": 2}, pu(L, B, F, F, BLP),
          density=0.42),
    Later(8, 5, 39, {"Demon": 3, "Wizard": 3, "Phantom": 2, "Knight": 2, "Gargoyle": 1}, pu(B, B, F, S, VEST),
          height=15, density=0.42),
    Later(8, 6, 41, {"Demon": 3, "Wizard": 3, "Phantom": 2, "Knight": 2, "CoinMimic": 1},
          pu(RC, B, B, F, F, L), height=15, density=0.42),
    Later(8, 7, 41, {"Demon": 3, "Wizard": 3, "Phantom": 3, "Knight": 3, "Gargoyle": 1},
          pu(L, B, B, F, F, S, VEST), height=15, density=0.42),
]


class Maze:
    """The solid cells of a level being laid out, with the checks every change must pass."""

    def __init__(self, w, h, rnd):
        self.w, self.h, self.rnd = w, h, rnd
        self.solid = {}  # (column, row) -> tile name
        for r in range(h):
            for c in range(w):
                if c in (0, w - 1) or r in (0, h - 1):
                    self.solid[(c, r)] = "wall"
                elif c % 2 == 0 and r % 2 == 0:
                    self.solid[(c, r)] = "pillar"
        self.starts = [(1, 1), (w - 2, h - 2)]
        # Each start, the two cells beside it (where the hero steps off its first bomb) and the
        # clock's cell stay floor; the pillar diagonal to each start stays, so that first bomb
        # laid beside the start never reaches the other side cell.
        self.keep_free = {(1, 1), (2, 1), (1, 2), (w - 2, h - 2), (w - 3, h - 2), (w - 2, h - 3)}
        self.keep_solid = {(2, 2), (w - 3, h - 3)}

    def inner(self):
        return [(c, r) for r in range(1, self.h - 1) for c in range(1, self.w - 1)]

    def floor(self):
        return [p for p in self.inner() if p not in self.solid]

    def reachable(self):
        return reachable(self.starts[0], lambda p: p not in self.solid)

    def connected(self):
        return len(self.reachable()) == len(self.floor())

    def add(self, cells, kind):
        """Makes `cells` solid if the level stays whole; returns whether it did."""
        cells = [p for p in cells if 0 < p[0] < self.w - 1 and 0 < p[1] < self.h - 1]
        if not cells or any(p in self.keep_free for p in cells):
            return False
        before = {p: self.solid.get(p) for p in cells}
        for p in cells:
            self.solid[p] = kind
        if self.connected():
            return True
        for p, old in before.items():
            if old is None:
                del self.solid[p]
            else:
                self.solid[p] = old
        return False

    def clear(self, cells):
        for p in cells:
            if p in self.solid and p not in self.keep_solid and 0 < p[0] < self.w - 1 and 0 < p[1] < self.h - 1:
                del self.solid[p]

    def mirror(self, cells):
        return cells + [(self.w - 1 - c, r) for c, r in cells]

    def pillars(self, kind="pillar"):
        return sorted(p for p, k in self.solid.items() if k == kind and p not in self.keep_solid)

    def far_from_starts(self, p, d=4):
        return all(abs(p[0] - s[0]) + abs(p[1] - s[1]) > d for s in self.starts)


def even_range(lo, hi):
    """Even numbers in [lo, hi]."""
    return list(range(lo + lo % 2, hi + 1, 2))


def glade(m, count):
    # Open a few 5x5 fields by taking out the four pillars round a crossing.
    for _ in range(count):
        c = m.rnd.choice(even_range(6, m.w - 9))
        r = m.rnd.choice(even_range(2, m.h - 5))
        m.clear([(c, r), (c + 2, r), (c, r + 2), (c + 2, r + 2)])


def hedges(m, count, kind, far=3):
    # Join a pillar to its neighbour: walls of three that make the player go round.
    tries = 0
    while count > 0 and tries < 400:
        tries += 1
        c, r = m.rnd.choice(m.pillars())
        cell = (c + 1, r) if m.rnd.random() < 0.5 else (c, r + 1)
        if m.far_from_starts(cell, far) and m.add([cell], kind):
            count -= 1


def meadow(m, level):
    glade(m, 1 if level < 4 else 2)
    hedges(m, 2 + level, "pillar")


def docks(m, level):
    # Deep-water channels down even columns; bridges (odd rows) cross them.
    channels = 1 + (level >= 3) + (level >= 6)
    columns = even_range(6, m.w - 7)
    chosen = []
    m.rnd.shuffle(columns)
    for c in columns:
        if len(chosen) < channels and all(abs(c - o) >= 6 for o in chosen):
            chosen.append(c)
    odd_rows = list(range(1, m.h - 1, 2))
    for c in sorted(chosen):
        for bridges in (2, 3, 4):
            keep = set(m.rnd.sample(odd_rows, bridges))
            if m.add([(c, r) for r in range(1, m.h - 1) if r not in keep], "water"):
                break
    # Moored boats and pilings: some pillars are water holes instead.
    for p in m.pillars():
        if m.rnd.random() < 0.3:
            m.solid[p] = "water"
    hedges(m, level // 2, "pillar")


def forest(m, level):
    glade(m, 1)
    # Extra trunks on the paths: dead ends and winding ways.
    tries, count = 0, 4 + 2 * level
    while count > 0 and tries < 500:
        tries += 1
        c, r = m.rnd.choice(m.floor())
        if (c + r) % 2 == 1 and m.far_from_starts((c, r), 3) and m.add([(c, r)], "pillar"):
            count -= 1


def volcano(m, level):
    # Lava pools round a pillar: a bar, a column or a cross.
    tries, count = 0, 2 + level // 2 + (m.h > ROWS)
    while count > 0 and tries < 300:
        tries += 1
        c, r = m.rnd.choice(m.pillars())
        shape = m.rnd.choice(["bar", "column", "cross"])
        cells = [(c, r)]
        if shape in ("bar", "cross"):
            cells += [(c - 1, r), (c + 1, r)]
        if shape in ("column", "cross"):
            cells += [(c, r - 1), (c, r + 1)]
        if all(m.far_from_starts(p, 4) for p in cells) and m.add(cells, "lava"):
            count -= 1
    hedges(m, level // 2, "pillar")


def castle_walls(m, centre, rows_open):
    cells = [(centre, r) for r in range(1, m.h - 1) if r not in rows_open]
    return m.add(m.mirror(cells) if centre != (m.w - 1) // 2 else cells, "wall")


def mirrored_walls(m, pairs, before):
    # Battlements: a pillar joined to its neighbour by a wall, left of column `before`, and
    # the same on the right.
    tries = 0
    while pairs > 0 and tries < 300:
        tries += 1
        c, r = m.rnd.choice([p for p in m.pillars() if p[0] < before])
        cell = (c + 1, r) if m.rnd.random() < 0.5 else (c, r + 1)
        if cell[0] < before and m.far_from_starts(cell, 3) and m.add(m.mirror([cell]), "wall"):
            pairs -= 1


def gate(m, level):
    # The gate: a wall across the middle (two when the middle column is odd) with gateways,
    # and battlements mirrored left and right.
    mid = (m.w - 1) // 2
    centre = mid if mid % 2 == 0 else mid - 1
    odd_rows = list(range(1, m.h - 1, 2))
    for gates in (2, 3, 4):
        if castle_walls(m, centre, set(m.rnd.sample(odd_rows, gates))):
            break
    mirrored_walls(m, 2 + level // 2, centre - 1)


def halls(m, level):
    # Halls: every other pillar taken out, so the rooms open up; walls between the halls
    # with two or three doors.
    for c, r in m.pillars():
        if not (c % 4 == 2 and r % 4 == 2) and m.far_from_starts((c, r), 2):
            m.clear([(c, r)])
    odd_rows = list(range(1, m.h - 1, 2))
    for c in range(8, m.w - 7, 8):
        for doors in (2, 3, 4):
            if m.add([(c, r) for r in range(1, m.h - 1) if r not in set(m.rnd.sample(odd_rows, doors))],
                     "wall"):
                break
    hedges(m, level // 2, "pillar")


def throne(m, level):
    # The throne hall in the middle, open and lined with columns; mirrored wings.
    mid = (m.w - 1) // 2
    top, bottom = 3, m.h - 4
    hall = [(c, r) for c in range(mid - 4, mid + 5) for r in range(top, bottom + 1)]
    m.clear([p for p in hall if p in m.solid and m.solid[p] == "pillar"])
    for c in (mid - 5, mid + 5):
        if c % 2 == 0:
            continue
        for r in range(top, bottom + 1, 2):
            m.add([(c, r)], "pillar")
    mirrored_walls(m, 3 + level // 2, mid - 6)


STAGE_MAZE = {2: meadow, 3: docks, 4: forest, 5: volcano, 6: gate, 7: halls, 8: throne}


def check_layout(m, name):
    """What the builder and the heroes rely on; a fault here is a fault of this script."""
    w, h = m.w, m.h
    for c in range(w):
        assert (c, 0) in m.solid and (c, h - 1) in m.solid, name + ": open outer row"
    for r in range(h):
        assert (0, r) in m.solid and (w - 1, r) in m.solid, name + ": open outer column"
    assert m.connected(), name + ": a floor cell cannot be reached from the start"
    assert (2, 1) not in m.solid, name + ": the clock's cell is solid"
    for p in m.keep_free:
        assert p not in m.solid, name + ": a start or its side cell is solid"
    for p in m.keep_solid:
        assert p in m.solid, name + ": the pillar beside a start is gone"


def build_later_level(level, gids):
    w, h = level.width, level.height
    name = "Stage %d-%d" % (level.stage, level.level)
    assert w % 2 == 1 and h % 2 == 1 and 21 <= w <= 41 and h >= ROWS, name + ": size"
    rnd = random.Random(1000 * level.stage + level.level)
    m = Maze(w, h, rnd)
    STAGE_MAZE[level.stage](m, level.level)
    check_layout(m, name)

    walls = [0] * (w * h)

    def at(c, r):
        return r * w + c

    for (c, r), kind in m.solid.items():
        walls[at(c, r)] = gids[kind]
    ground = shade_ground(w, h, m.solid, gids, rnd)

    for s in m.starts:
        walls[at(*s)] = gids["noRespBlock"]
    reserved = set(m.keep_free) | {(3, 1), (1, 3), (w - 4, h - 2), (w - 2, h - 4)}
    free = [p for p in m.floor() if p not in reserved]
    rnd.shuffle(free)
    # Enemies are drawn away from the starts (the builder scatters them again anyway).
    for kind, count in level.enemies.items():
        for _ in range(count):
            cell = next(p for p in free if m.far_from_starts(p, 6))
            free.remove(cell)
            walls[at(*cell)] = gids[kind]
    blocks = int(len(m.floor()) * level.density)
    look = level_look(level.stage)
    for _ in range(blocks):
        walls[at(*free.pop())] = gids[look]

    spawn = [PORTAL] + [boost(kind) for kind, _ in level.power_ups]
    counts = [1] + [count for _, count in level.power_ups]
    props = [
        {"name": "enemyWhenTimeEnd", "type": "string", "value": "Enemy/" + STAGE_CHASER[level.stage]},
        {"name": "isBossLevel", "type": "bool", "value": False},
        {"name": "numberOfGameObjects", "type": "string", "value": ",".join(str(n) for n in counts)},
        {"name": "portalEnemies", "type": "string",
         "value": ",".join("Enemy/" + k for k in STAGE_PORTAL[level.stage])},
        {"name": "spawnGameObjects", "type": "string", "value": ",".join(spawn)},
        {"name": "stageLook", "type": "string", "value": look},
    ]
    return map_document(w, h, props, "tilesets/stage%d.tsj" % level.stage, ground, walls)


def write_stage_tileset(stage):
    return write_tileset(os.path.join(OUT, "tilesets"), "stage%d" % stage, stage_tiles(stage, level_look(stage)))


def main():
    os.makedirs(os.path.join(OUT, "tilesets"), exist_ok=True)
    gids = write_stage_tileset(1)
    for level in STAGE1:
        name = "Stage %d-%d.tmj" % (level.stage, level.level)
        write_map(os.path.join(OUT, name), build_level(level, gids))
        print("wrote", name)
    for stage in range(2, 9):
        gids = write_stage_tileset(stage)
        for level in (lv for lv in LATER_STAGES if lv.stage == stage):
            name = "Stage %d-%d.tmj" % (level.stage, level.level)
            write_map(os.path.join(OUT, name), build_later_level(level, gids))
            print("wrote", name)


if __name__ == "__main__":
    main()
