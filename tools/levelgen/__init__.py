# SPDX-License-Identifier: GPL-3.0-or-later
"""What the map scripts under tools/ share: the editor tileset with its stand-in picture,
the .tmj writer in the layout the editor itself saves, the ground shading every map gets
and the reachability check every layout must pass.

The scripts import it as `levelgen` (they run from tools/, which Python puts on the path):
    from levelgen import TileDef, write_tileset, shade_ground, map_document, write_map
"""
from levelgen.content import LOOKS, POWER_UPS, boost
from levelgen.grid import lay_frame, reachable, shade_ground, unreachable
from levelgen.tiled import TILE, TileDef, draw_tile, map_document, png, write_map, write_tileset

__all__ = ["LOOKS", "POWER_UPS", "boost", "lay_frame", "reachable", "shade_ground", "unreachable", "TILE", "TileDef",
           "draw_tile", "map_document", "png", "write_map", "write_tileset"]
