#!/usr/bin/env python3
"""Writes the campaign maps of assets/levels/ as Tiled JSON (.tmj), with the shared
tileset (tilesets/stage<N>.tsj) and the picture Tiled shows for it (tilesets/stage<N>.png).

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

Run from the repository root:  python3 tools/make-levels.py
"""
import json
import os
import random
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "levels")
ROWS = 13
TILE = 16
LEFT_EDGE = -10
TOP_EDGE = 6

# Power-up kinds in TypBoosta order; a power-up template lives at "Boost Prefabs/<kind + 2>".
POWER_UPS = ["Speed", "Fire", "Life", "BlockPass", "Bomb", "BombPass", "BombControl", "ExplosionPass"]
PORTAL = "Portal Prefab"
ENEMIES = ["Slime", "Shroom", "Bat", "Frog", "Crab", "CoinGoblin", "Bear", "Owl", "Flame",
           "Dragon", "Knight", "Phantom"]
BOSSES = ["Arion"]


def boost(kind):
    return "Boost Prefabs/%d" % (POWER_UPS.index(kind) + 2)


# ---------------------------------------------------------------------------------------
# Tileset

class TileDef:
    def __init__(self, name, sprite=None, collider=None, template=None, colour=(0, 0, 0), mark=None):
        self.name, self.sprite, self.collider, self.template = name, sprite, collider, template
        self.colour, self.mark = colour, mark


def stage_tiles(stage, look):
    base = "Sprites/Tiles/Stage%d" % stage
    tiles = [
        TileDef("ground", base + "/Ground/0", colour=(200, 170, 120)),
        TileDef("ground2", base + "/Ground/1", colour=(196, 164, 114)),
        TileDef("ground3", base + "/Ground/2", colour=(204, 174, 126)),
        TileDef("ground4", base + "/Ground/3", colour=(192, 160, 112)),
        TileDef("groundShadow", base + "/GroundShadow/0", colour=(150, 124, 86)),
        TileDef("wall", base + "/Wall/0", collider="Grid", colour=(96, 84, 80), mark="wall"),
        TileDef("pillar", base + "/Pillar/0", collider="Grid", colour=(120, 104, 96), mark="pillar"),
        TileDef("noRespBlock", None, colour=(60, 200, 90), mark="start"),
        TileDef(look, "Sprites/Blocks/%s/Idle/0" % look, template="Blocks/" + look, colour=(176, 72, 52),
                mark="brick"),
    ]
    palette = [(92, 194, 92), (208, 74, 60), (138, 90, 200), (46, 139, 87), (224, 120, 48), (140, 208, 90),
               (139, 90, 43), (154, 106, 74), (232, 64, 44), (63, 174, 106), (184, 184, 200), (216, 216, 240)]
    for kind, colour in zip(ENEMIES, palette):
        tiles.append(TileDef(kind, "Sprites/Enemies/%s/Walk/Down/0" % kind, template="Enemy/" + kind,
                             colour=colour, mark="enemy"))
    tiles.append(TileDef("Arion", "Sprites/Bosses/Arion/Head/BLUE/FrontBack/0", template="Boss/Arion",
                         colour=(70, 110, 230), mark="boss"))
    return tiles


def png(width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples -> PNG bytes."""
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw_tile(t):
    """A 16x16 stand-in picture for the editor: flat colour with a mark of the tile's role."""
    r, g, b = t.colour
    px = [[(r, g, b, 255) for _ in range(TILE)] for _ in range(TILE)]
    dark = (max(r - 50, 0), max(g - 50, 0), max(b - 50, 0), 255)
    light = (min(r + 40, 255), min(g + 40, 255), min(b + 40, 255), 255)
    if t.mark in ("wall", "pillar", "brick"):
        for y in range(TILE):
            for x in range(TILE):
                mortar = y % 4 == 3 or (x + (4 if (y // 4) % 2 else 0)) % 8 == 7
                if mortar:
                    px[y][x] = dark
                elif y % 4 == 0:
                    px[y][x] = light
    elif t.mark == "start":
        px = [[(0, 0, 0, 0) for _ in range(TILE)] for _ in range(TILE)]
        for i in range(3, 13):
            for w in (0, 1):
                px[i][8 + w - 1] = (r, g, b, 255)
                px[8 + w - 1][i] = (r, g, b, 255)
    elif t.mark in ("enemy", "boss"):
        px = [[(0, 0, 0, 0) for _ in range(TILE)] for _ in range(TILE)]
        for y in range(TILE):
            for x in range(TILE):
                if (x - 7.5) ** 2 + (y - 8.5) ** 2 < (6.5 if t.mark == "enemy" else 7.5) ** 2:
                    px[y][x] = (r, g, b, 255)
        for ex in (5, 10):
            px[7][ex] = (255, 255, 255, 255)
            px[8][ex] = (20, 20, 20, 255)
    else:
        rnd = random.Random(zlib.crc32(t.name.encode()))
        for _ in range(10):
            px[rnd.randrange(TILE)][rnd.randrange(TILE)] = dark
    return px


def write_tileset(stage, look):
    tiles = stage_tiles(stage, look)
    columns = 8
    rows = (len(tiles) + columns - 1) // columns
    image = [[(0, 0, 0, 0) for _ in range(columns * TILE)] for _ in range(rows * TILE)]
    for i, t in enumerate(tiles):
        pic = draw_tile(t)
        ox, oy = (i % columns) * TILE, (i // columns) * TILE
        for y in range(TILE):
            for x in range(TILE):
                image[oy + y][ox + x] = pic[y][x]
    name = "stage%d" % stage
    with open(os.path.join(OUT, "tilesets", name + ".png"), "wb") as f:
        f.write(png(columns * TILE, rows * TILE, image))
    entries = []
    for i, t in enumerate(tiles):
        props = [{"name": "name", "type": "string", "value": t.name}]
        if t.sprite:
            props.append({"name": "sprite", "type": "string", "value": t.sprite})
        if t.collider:
            props.append({"name": "collider", "type": "string", "value": t.collider})
        if t.template:
            props.append({"name": "template", "type": "string", "value": t.template})
        entries.append({"id": i, "properties": sorted(props, key=lambda p: p["name"])})
    tileset = {
        "columns": columns, "image": name + ".png", "imageheight": rows * TILE, "imagewidth": columns * TILE,
        "margin": 0, "name": name, "spacing": 0, "tilecount": len(tiles), "tiledversion": "1.10.2",
        "tileheight": TILE, "tiles": entries, "tilewidth": TILE, "type": "tileset", "version": "1.10",
    }
    with open(os.path.join(OUT, "tilesets", name + ".tsj"), "w") as f:
        json.dump(tileset, f, indent=1)
        f.write("\n")
    return {t.name: i + 1 for i, t in enumerate(tiles)}  # gid by name (firstgid 1)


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
    ground, walls = [0] * (w * ROWS), [0] * (w * ROWS)

    def at(c, r):
        return r * w + c

    solid = set()
    for r in range(ROWS):
        for c in range(w):
            if c in (0, w - 1) or r in (0, ROWS - 1):
                walls[at(c, r)] = gids["wall"]
                solid.add((c, r))
            elif is_pillar(level, c, r):
                walls[at(c, r)] = gids["pillar"]
                solid.add((c, r))
    for r in range(1, ROWS - 1):
        for c in range(1, w - 1):
            if (c, r) in solid:
                continue
            if (c, r - 1) in solid:
                ground[at(c, r)] = gids["groundShadow"]
            else:
                ground[at(c, r)] = gids[rnd.choice(["ground", "ground", "ground", "ground2", "ground3", "ground4"])]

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

    spawn = ([] if level.boss else [PORTAL]) + [boost(kind) for kind, _ in level.power_ups]
    counts = ([] if level.boss else [1]) + [count for _, count in level.power_ups]
    props = [
        {"name": "enemyWhenTimeEnd", "type": "string", "value": "Enemy/" + level.chaser},
        {"name": "isBossLevel", "type": "bool", "value": bool(level.boss)},
        {"name": "numberOfGameObjects", "type": "string", "value": ",".join(str(n) for n in counts)},
        {"name": "spawnGameObjects", "type": "string", "value": ",".join(spawn)},
        {"name": "stageLook", "type": "string", "value": level_look(level.stage)},
    ]

    def layer(lid, name, data):
        return {"data": data, "height": ROWS, "id": lid, "name": name, "opacity": 1, "type": "tilelayer",
                "visible": True, "width": w, "x": 0, "y": 0}

    return {
        "compressionlevel": -1, "height": ROWS, "infinite": False,
        "layers": [layer(1, "Ground", ground), layer(2, "Walls", walls)],
        "nextlayerid": 3, "nextobjectid": 1, "orientation": "orthogonal", "properties": props,
        "renderorder": "right-down", "tiledversion": "1.10.2", "tileheight": TILE,
        "tilesets": [{"firstgid": 1, "source": "tilesets/stage%d.tsj" % level.stage}],
        "tilewidth": TILE, "type": "map", "version": "1.10", "width": w,
    }


LOOKS = ["Brick", "Tree", "Wood", "ForestTree", "MagmaStone", "CastleBlockI", "CastleBlockII", "CastleBlockIII"]


def level_look(stage):
    return LOOKS[stage - 1]


def write_map(path, data):
    # Tiled's own layout: one row of the map per line in the data arrays.
    text = json.dumps(data, indent=1)
    for layer in data["layers"]:
        w = layer["width"]
        rows = [", ".join(str(v) for v in layer["data"][i:i + w]) for i in range(0, len(layer["data"]), w)]
        flat = json.dumps(layer["data"], indent=1)
        text = text.replace(flat.replace("\n", "\n   "), "[\n    " + ",\n    ".join(rows) + "\n   ]", 1)
    with open(path, "w") as f:
        f.write(text + "\n")


def main():
    os.makedirs(os.path.join(OUT, "tilesets"), exist_ok=True)
    gids = write_tileset(1, level_look(1))
    for level in STAGE1:
        name = "Stage %d-%d.tmj" % (level.stage, level.level)
        write_map(os.path.join(OUT, name), build_level(level, gids))
        print("wrote", name)


if __name__ == "__main__":
    main()
