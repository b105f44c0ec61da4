# SPDX-License-Identifier: GPL-3.0-or-later
"""Tiled JSON output: tilesets (.tsj with a stand-in .png) and maps (.tmj).

The game draws its own art: each tile names its sprite ("sprite" property), its collider
("collider") and, for object tiles, the template it stands for ("template"). The picture
only lets the maps open in the editor; a map saved by the editor still loads."""
import json
import os
import random
import struct
import zlib

TILE = 16
TILED_VERSION = "1.10.2"
FORMAT_VERSION = "1.10"


class TileDef:
    def __init__(self, name, sprite=None, collider=None, template=None, colour=(0, 0, 0), mark=None):
        self.name, self.sprite, self.collider, self.template = name, sprite, collider, template
        self.colour, self.mark = colour, mark


def png(width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples -> PNG bytes."""
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw_tile(t, crown_bosses=False):
    """A 16x16 stand-in picture for the editor: flat colour with a mark of the tile's role
    ("wall", "pillar", "brick", "water", "start", "enemy", "boss"; none: speckles).
    `crown_bosses` puts a crown on the boss marks, for maps that hold several kinds."""
    r, g, b = (max(0, min(255, v)) for v in t.colour)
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
    elif t.mark == "water":
        for y in range(TILE):
            for x in range(TILE):
                if (x + 2 * (y // 4)) % 6 == 0 and y % 4 == 1:
                    px[y][x] = light
    elif t.mark == "start":
        px = [[(0, 0, 0, 0) for _ in range(TILE)] for _ in range(TILE)]
        for i in range(3, 13):
            for w in (0, 1):
                px[i][8 + w - 1] = (r, g, b, 255)
                px[8 + w - 1][i] = (r, g, b, 255)
    elif t.mark in ("enemy", "boss"):
        px = [[(0, 0, 0, 0) for _ in range(TILE)] for _ in range(TILE)]
        radius = 6.5 if t.mark == "enemy" else 7.5
        for y in range(TILE):
            for x in range(TILE):
                if (x - 7.5) ** 2 + (y - 8.5) ** 2 < radius ** 2:
                    px[y][x] = (r, g, b, 255)
        if t.mark == "boss" and crown_bosses:
            for x in (4, 7, 8, 11):
                px[1][x] = (250, 210, 60, 255)
            for x in range(4, 12):
                px[2][x] = (250, 210, 60, 255)
        for ex in (5, 10):
            px[7][ex] = (255, 255, 255, 255)
            px[8][ex] = (20, 20, 20, 255)
    else:
        rnd = random.Random(zlib.crc32(t.name.encode()))
        for _ in range(10):
            px[rnd.randrange(TILE)][rnd.randrange(TILE)] = dark
    return px


def write_tileset(directory, name, tiles, crown_bosses=False, draw=None):
    """Writes <directory>/<name>.tsj and its picture <name>.png; returns each tile's gid by
    name (the maps use the tileset from firstgid 1). `draw(tile)` paints a tile's stand-in
    picture where a map set has its own look (draw_tile otherwise)."""
    columns = 8
    rows = (len(tiles) + columns - 1) // columns
    image = [[(0, 0, 0, 0) for _ in range(columns * TILE)] for _ in range(rows * TILE)]
    for i, t in enumerate(tiles):
        pic = draw(t) if draw else draw_tile(t, crown_bosses)
        ox, oy = (i % columns) * TILE, (i // columns) * TILE
        for y in range(TILE):
            for x in range(TILE):
                image[oy + y][ox + x] = pic[y][x]
    with open(os.path.join(directory, name + ".png"), "wb") as f:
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
        "margin": 0, "name": name, "spacing": 0, "tilecount": len(tiles), "tiledversion": TILED_VERSION,
        "tileheight": TILE, "tiles": entries, "tilewidth": TILE, "type": "tileset", "version": FORMAT_VERSION,
    }
    with open(os.path.join(directory, name + ".tsj"), "w") as f:
        json.dump(tileset, f, indent=1)
        f.write("\n")
    return {t.name: i + 1 for i, t in enumerate(tiles)}


def map_document(width, height, props, tileset_source, ground, walls):
    """A map of the two layers the game reads, "Ground" and "Walls", with its level
    properties (a list of {"name", "type", "value"}) and one tileset from firstgid 1."""

    def layer(lid, name, data):
        return {"data": data, "height": height, "id": lid, "name": name, "opacity": 1, "type": "tilelayer",
                "visible": True, "width": width, "x": 0, "y": 0}

    return {
        "compressionlevel": -1, "height": height, "infinite": False,
        "layers": [layer(1, "Ground", ground), layer(2, "Walls", walls)],
        "nextlayerid": 3, "nextobjectid": 1, "orientation": "orthogonal", "properties": props,
        "renderorder": "right-down", "tiledversion": TILED_VERSION, "tileheight": TILE,
        "tilesets": [{"firstgid": 1, "source": tileset_source}],
        "tilewidth": TILE, "type": "map", "version": FORMAT_VERSION, "width": width,
    }


def write_map(path, data):
    # The editor's own layout: one row of the map per line in the data arrays, so a map
    # saved by the editor and one written here differ only where the maps differ.
    text = json.dumps(data, indent=1)
    for layer in data["layers"]:
        w = layer["width"]
        rows = [", ".join(str(v) for v in layer["data"][i:i + w]) for i in range(0, len(layer["data"]), w)]
        flat = json.dumps(layer["data"], indent=1)
        text = text.replace(flat.replace("\n", "\n   "), "[\n    " + ",\n    ".join(rows) + "\n   ]", 1)
    with open(path, "w") as f:
        f.write(text + "\n")
