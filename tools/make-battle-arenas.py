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
import json
import os
import random
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "levels", "battle")
ROWS = 13
COLUMNS = 21
TILE = 16

# Power-up kinds in TypBoosta order; a power-up template lives at "Boost Prefabs/<kind + 2>".
POWER_UPS = ["Speed", "Fire", "Life", "BlockPass", "Bomb", "BombPass", "BombControl", "ExplosionPass"]


def boost(kind):
    return "Boost Prefabs/%d" % (POWER_UPS.index(kind) + 2)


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
    tiles = [
        ("ground", base + "/Ground/0", None, None, col["ground"], None),
        ("ground2", base + "/Ground/1", None, None, col["ground"], None),
        ("ground3", base + "/Ground/2", None, None, col["ground"], None),
        ("ground4", base + "/Ground/3", None, None, col["ground"], None),
        ("groundShadow", base + "/GroundShadow/0", None, None, tuple(v * 3 // 4 for v in col["ground"]), None),
        ("wall", base + "/Wall/0", "Grid", None, col["wall"], "wall"),
        ("pillar", base + "/Pillar/0", "Grid", None, col["pillar"], "pillar"),
        ("noRespBlock", None, None, None, (60, 200, 90), "start"),
        (arena.block, "Sprites/Blocks/%s/Idle/0" % arena.block, None, "Battle Blocks/" + arena.block,
         col["block"], "block"),
    ]
    return tiles


def png(width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples -> PNG bytes."""
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw_tile(name, colour, mark):
    """A 16x16 stand-in picture for the editor: flat colour with a mark of the tile's role."""
    r, g, b = colour
    px = [[(r, g, b, 255) for _ in range(TILE)] for _ in range(TILE)]
    dark = (max(r - 50, 0), max(g - 50, 0), max(b - 50, 0), 255)
    light = (min(r + 40, 255), min(g + 40, 255), min(b + 40, 255), 255)
    if mark in ("wall", "pillar"):
        for y in range(TILE):
            for x in range(TILE):
                if y in (0, TILE - 1) or x in (0, TILE - 1):
                    px[y][x] = dark
                elif mark == "wall" and (y % 4 == 3 or (x + (4 if (y // 4) % 2 else 0)) % 8 == 7):
                    px[y][x] = dark
                elif y == 1:
                    px[y][x] = light
    elif mark == "block":
        for i in range(TILE):
            px[0][i] = px[TILE - 1][i] = px[i][0] = px[i][TILE - 1] = dark
            px[i][i] = px[i][TILE - 1 - i] = dark
    elif mark == "start":
        px = [[(0, 0, 0, 0) for _ in range(TILE)] for _ in range(TILE)]
        for i in range(3, 13):
            for w in (0, 1):
                px[i][8 + w - 1] = (r, g, b, 255)
                px[8 + w - 1][i] = (r, g, b, 255)
    else:
        rnd = random.Random(zlib.crc32(name.encode()))
        for _ in range(10):
            px[rnd.randrange(TILE)][rnd.randrange(TILE)] = dark
        for i in range(TILE):
            px[0][i] = px[i][0] = dark
    return px


def write_tileset(arena):
    tiles = tiles_of(arena)
    columns = 8
    rows = (len(tiles) + columns - 1) // columns
    image = [[(0, 0, 0, 0) for _ in range(columns * TILE)] for _ in range(rows * TILE)]
    for i, (name, _, _, _, colour, mark) in enumerate(tiles):
        pic = draw_tile(name, colour, mark)
        ox, oy = (i % columns) * TILE, (i // columns) * TILE
        for y in range(TILE):
            for x in range(TILE):
                image[oy + y][ox + x] = pic[y][x]
    stem = arena.file.lower().replace(" ", "-")
    with open(os.path.join(OUT, "tilesets", stem + ".png"), "wb") as f:
        f.write(png(columns * TILE, rows * TILE, image))
    entries = []
    for i, (name, sprite, collider, template, _, _) in enumerate(tiles):
        props = [{"name": "name", "type": "string", "value": name}]
        if sprite:
            props.append({"name": "sprite", "type": "string", "value": sprite})
        if collider:
            props.append({"name": "collider", "type": "string", "value": collider})
        if template:
            props.append({"name": "template", "type": "string", "value": template})
        entries.append({"id": i, "properties": sorted(props, key=lambda p: p["name"])})
    tileset = {
        "columns": columns, "image": stem + ".png", "imageheight": rows * TILE, "imagewidth": columns * TILE,
        "margin": 0, "name": stem, "spacing": 0, "tilecount": len(tiles), "tiledversion": "1.10.2",
        "tileheight": TILE, "tiles": entries, "tilewidth": TILE, "type": "tileset", "version": "1.10",
    }
    with open(os.path.join(OUT, "tilesets", stem + ".tsj"), "w") as f:
        json.dump(tileset, f, indent=1)
        f.write("\n")
    return {t[0]: i + 1 for i, t in enumerate(tiles)}, "tilesets/%s.tsj" % stem


# ---------------------------------------------------------------------------------------
# Arenas

def build_arena(arena, gids, tileset):
    w = COLUMNS
    rnd = random.Random(arena.seed)
    ground, walls = [0] * (w * ROWS), [0] * (w * ROWS)

    def at(c, r):
        return r * w + c

    solid = set()
    for r in range(ROWS):
        for c in range(w):
            if c in (0, w - 1) or r in (0, ROWS - 1):
                walls[at(c, r)] = gids["wall"]
                solid.add((c, r))
            elif arena.pillars(c, r):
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

    def layer(lid, name, data):
        return {"data": data, "height": ROWS, "id": lid, "name": name, "opacity": 1, "type": "tilelayer",
                "visible": True, "width": w, "x": 0, "y": 0}

    return {
        "compressionlevel": -1, "height": ROWS, "infinite": False,
        "layers": [layer(1, "Ground", ground), layer(2, "Walls", walls)],
        "nextlayerid": 3, "nextobjectid": 1, "orientation": "orthogonal", "properties": props,
        "renderorder": "right-down", "tiledversion": "1.10.2", "tileheight": TILE,
        "tilesets": [{"firstgid": 1, "source": tileset}],
        "tilewidth": TILE, "type": "map", "version": "1.10", "width": w,
    }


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
    for arena in ARENAS:
        gids, tileset = write_tileset(arena)
        name = arena.file + ".tmj"
        write_map(os.path.join(OUT, name), build_arena(arena, gids, tileset))
        print("wrote", os.path.join("battle", name))


if __name__ == "__main__":
    main()
