# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's names the campaign maps refer to."""

# Power-up kinds in PowerUpKind order; a power-up template lives at "Boost Prefabs/<kind + 2>".
POWER_UPS = ["Speed", "Fire", "Life", "BlockPass", "Bomb", "BombPass", "BombControl", "ExplosionPass"]

# The breakable block look of each stage, stage 1 first.
LOOKS = ["Brick", "Tree", "Wood", "ForestTree", "MagmaStone", "CastleBlockI", "CastleBlockII", "CastleBlockIII"]


def boost(kind):
    return "Boost Prefabs/%d" % (POWER_UPS.index(kind) + 2)
