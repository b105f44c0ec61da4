# SPDX-License-Identifier: GPL-3.0-or-later
"""Cell-grid helpers: cells are (column, row), row 0 at the top."""

GROUND_CHOICES = ["ground", "ground", "ground", "ground2", "ground3", "ground4"]
STEPS = ((1, 0), (-1, 0), (0, 1), (0, -1))


def reachable(start, is_open):
    """The cells a walker reaches from `start` by steps through cells for which
    `is_open(cell)` holds (a set's `__contains__` will do)."""
    seen, todo = {start}, [start]
    while todo:
        c, r = todo.pop()
        for dc, dr in STEPS:
            n = (c + dc, r + dr)
            if n not in seen and is_open(n):
                seen.add(n)
                todo.append(n)
    return seen


def unreachable(width, height, solid, start):
    """The inner floor cells of a width x height map with closed outer walls that cannot be
    reached from `start`, in row order."""
    seen = reachable(start, lambda p: p not in solid)
    return [(c, r) for r in range(1, height - 1) for c in range(1, width - 1)
            if (c, r) not in solid and (c, r) not in seen]


def lay_frame(width, height, gids, inner):
    """The Walls layer's solid cells of a width x height map: outer walls all round, and
    inside whatever `inner(column, row)` names (a tile name, or None for floor). Returns
    the layer's data and the set of solid cells."""
    walls, solid = [0] * (width * height), set()
    for r in range(height):
        for c in range(width):
            kind = "wall" if c in (0, width - 1) or r in (0, height - 1) else inner(c, r)
            if kind:
                walls[r * width + c] = gids[kind]
                solid.add((c, r))
    return walls, solid


def shade_ground(width, height, solid, gids, rnd, flat=()):
    """The Ground layer of a map: a shadow under every solid cell, elsewhere one of the
    ground variants drawn from `rnd` in row order (so a map's look follows its seed).
    Cells in `flat` are solid but lie on the floor (water, lava): plain ground under them,
    and they cast no shadow."""
    ground = [0] * (width * height)
    for r in range(1, height - 1):
        for c in range(1, width - 1):
            if (c, r) in solid:
                if (c, r) in flat:
                    ground[r * width + c] = gids["ground"]
                continue
            if (c, r - 1) in solid and (c, r - 1) not in flat:
                ground[r * width + c] = gids["groundShadow"]
            else:
                ground[r * width + c] = gids[rnd.choice(GROUND_CHOICES)]
    return ground
