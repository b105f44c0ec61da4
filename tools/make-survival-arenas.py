#!/usr/bin/env python3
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
import json
import os
import random
import struct
import zlib
from collections import deque

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "levels", "survival")
ROWS = 13
TILE = 16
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

class TileDef:
    def __init__(self, name, sprite=None, collider=None, template=None, colour=(0, 0, 0), mark=None):
        self.name, self.sprite, self.collider, self.template = name, sprite, collider, template
        self.colour, self.mark = colour, mark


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
    r, g, b = (max(0, min(255, v)) for v in t.colour)
    px = [[(r, g, b, 255) for _ in range(TILE)] for _ in range(TILE)]
    dark = (max(r - 50, 0), max(g - 50, 0), max(b - 50, 0), 255)
    light = (min(r + 40, 255), min(g + 40, 255), min(b + 40, 255), 255)
    if t.mark in ("wall", "pillar"):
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
    elif t.mark == "enemy":
        px = [[(0, 0, 0, 0) for _ in range(TILE)] for _ in range(TILE)]
        for y in range(TILE):
            for x in range(TILE):
                if (x - 7.5) ** 2 + (y - 8.5) ** 2 < 6.5 ** 2:
                    px[y][x] = (r, g, b, 255)
        for ex in (5, 10):
            px[7][ex] = (255, 255, 255, 255)
            px[8][ex] = (20, 20, 20, 255)
    else:
        rnd = random.Random(zlib.crc32(t.name.encode()))
        for _ in range(10):
            px[rnd.randrange(TILE)][rnd.randrange(TILE)] = dark
    return px


def file_stem(arena):
    return arena.name.replace(" ", "-")


def write_tileset(arena):
    tiles = arena_tiles(arena)
    columns = 8
    rows = (len(tiles) + columns - 1) // columns
    image = [[(0, 0, 0, 0) for _ in range(columns * TILE)] for _ in range(rows * TILE)]
    for i, t in enumerate(tiles):
        pic = draw_tile(t)
        ox, oy = (i % columns) * TILE, (i // columns) * TILE
        for y in range(TILE):
            for x in range(TILE):
                image[oy + y][ox + x] = pic[y][x]
    name = file_stem(arena)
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
    ground, walls = [0] * (w * ROWS), [0] * (w * ROWS)

    def at(c, r):
        return r * w + c

    solid = set()
    for r in range(ROWS):
        for c in range(w):
            if c in (0, w - 1) or r in (0, ROWS - 1):
                walls[at(c, r)] = gids["wall"]
                solid.add((c, r))
            elif is_pillar(arena, c, r):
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
    seen, queue = {start}, deque([start])
    while queue:
        c, r = queue.popleft()
        for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            n = (c + dc, r + dr)
            if n not in solid and n not in seen:
                seen.add(n)
                queue.append(n)
    walled_off = [(c, r) for r in range(1, ROWS - 1) for c in range(1, w - 1)
                  if (c, r) not in solid and (c, r) not in seen]
    if walled_off:
        raise SystemExit("%s: cells %s cannot be reached" % (arena.name, walled_off[:5]))

    props = [
        {"name": "arenaName", "type": "string", "value": arena.name},
        {"name": "brickLook", "type": "string", "value": arena.brick_look},
    ]

    def layer(lid, name, data):
        return {"data": data, "height": ROWS, "id": lid, "name": name, "opacity": 1, "type": "tilelayer",
                "visible": True, "width": w, "x": 0, "y": 0}

    return {
        "compressionlevel": -1, "height": ROWS, "infinite": False,
        "layers": [layer(1, "Ground", ground), layer(2, "Walls", walls)],
        "nextlayerid": 3, "nextobjectid": 1, "orientation": "orthogonal", "properties": props,
        "renderorder": "right-down", "tiledversion": "1.10.2", "tileheight": TILE,
        "tilesets": [{"firstgid": 1, "source": "tilesets/%s.tsj" % file_stem(arena)}],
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
        gids = write_tileset(arena)
        name = file_stem(arena) + ".tmj"
        write_map(os.path.join(OUT, name), build_arena(arena, gids))
        print("wrote survival/" + name)


if __name__ == "__main__":
    main()
