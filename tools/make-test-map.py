#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a large square test level for the speed benchmarks: the grid of pillars of the
first stage, its breakable blocks and enemies scattered over the free floor, the hero's
start in the top-left corner.

    python3 tools/make-test-map.py --size 256 --enemies 1200 --blocks 12000 -o /tmp/big.tmj

Without --enemies or --blocks the counts follow the area: 1,200 enemies and 12,000 blocks
on 256 x 256, as many per cell on a smaller map, so a series of sizes keeps the same
density. The map uses the first stage's tileset where it lies in assets/levels/tilesets
(by its absolute path, so the map may be written anywhere); the same arguments always give
the same map. It loads like any campaign map (game::content::buildCampaignLevel).
"""
import argparse
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from levelgen.grid import lay_frame, shade_ground  # noqa: E402
from levelgen.tiled import map_document, write_map  # noqa: E402

TILESET = os.path.join(os.path.dirname(HERE), "assets", "levels", "tilesets", "stage1.tsj")
# The first stage's tileset, by the tile names its maps use.
GIDS = {"ground": 1, "ground2": 2, "ground3": 3, "ground4": 4, "groundShadow": 5, "wall": 6, "pillar": 7,
        "noRespBlock": 8, "Brick": 9}
ENEMY_GIDS = {"Slime": 10, "Shroom": 11, "Bat": 12, "Bear": 16}
FULL_SIZE, FULL_ENEMIES, FULL_BLOCKS = 256, 1200, 12000
START = (1, 1)


def check_tileset():
    """The gids above must still name those tiles: a tileset edit would silently change the map."""
    import json
    with open(TILESET) as f:
        tiles = json.load(f)["tiles"]
    names = {t["id"] + 1: {p["name"]: p["value"] for p in t["properties"]}["name"] for t in tiles}
    for name, gid in list(GIDS.items()) + list(ENEMY_GIDS.items()):
        if names.get(gid) != name:
            sys.exit("make-test-map: tile %d of %s is %r, not %r" % (gid, TILESET, names.get(gid), name))


def build(size, enemies, blocks, seed):
    rnd = random.Random(seed)
    walls, solid = lay_frame(size, size, GIDS, lambda c, r: "pillar" if c % 2 == 0 and r % 2 == 0 else None)
    ground = shade_ground(size, size, solid, GIDS, rnd)

    def at(c, r):
        return r * size + c

    walls[at(*START)] = GIDS["noRespBlock"]
    # The start and the two cells beside it stay open, so the hero can get away from a bomb.
    reserved = {START, (2, 1), (1, 2), (3, 1), (1, 3)}
    free = [(c, r) for r in range(1, size - 1) for c in range(1, size - 1)
            if (c, r) not in solid and (c, r) not in reserved]
    if enemies + blocks > len(free):
        sys.exit("make-test-map: %d enemies and %d blocks do not fit in the %d free cells of a %d x %d map" %
                 (enemies, blocks, len(free), size, size))
    rnd.shuffle(free)
    # Enemies keep away from the start, so the hero is not caught at once.
    far = [p for p in free if abs(p[0] - START[0]) + abs(p[1] - START[1]) > 6]
    near = [p for p in free if abs(p[0] - START[0]) + abs(p[1] - START[1]) <= 6]
    if enemies > len(far):
        sys.exit("make-test-map: no room for %d enemies away from the start" % enemies)
    kinds = sorted(ENEMY_GIDS)
    for i in range(enemies):
        c, r = far[i]
        walls[at(c, r)] = ENEMY_GIDS[kinds[i % len(kinds)]]
    for c, r in (far[enemies:] + near)[:blocks]:
        walls[at(c, r)] = GIDS["Brick"]
    props = [
        {"name": "enemyWhenTimeEnd", "type": "string", "value": "Enemy/Bear"},
        {"name": "isBossLevel", "type": "bool", "value": False},
        {"name": "numberOfGameObjects", "type": "string", "value": "1"},
        {"name": "spawnGameObjects", "type": "string", "value": "Portal Prefab"},
        {"name": "stageLook", "type": "string", "value": "Brick"},
    ]
    return map_document(size, size, props, TILESET, ground, walls)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--size", type=int, default=FULL_SIZE, help="width and height in cells (odd or even, >= 9)")
    parser.add_argument("--enemies", type=int, help="enemies (default: 1,200 per 256 x 256)")
    parser.add_argument("--blocks", type=int, help="breakable blocks (default: 12,000 per 256 x 256)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("-o", "--out", required=True, help="the .tmj file to write")
    args = parser.parse_args()
    if args.size < 9:
        sys.exit("make-test-map: --size must be at least 9")
    area = (args.size / FULL_SIZE) ** 2
    enemies = args.enemies if args.enemies is not None else max(1, round(FULL_ENEMIES * area))
    blocks = args.blocks if args.blocks is not None else round(FULL_BLOCKS * area)
    if enemies < 0 or blocks < 0:
        sys.exit("make-test-map: counts cannot be negative")
    check_tileset()
    directory = os.path.dirname(os.path.abspath(args.out))
    os.makedirs(directory, exist_ok=True)
    write_map(args.out, build(args.size, enemies, blocks, args.seed))


if __name__ == "__main__":
    main()
