#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a scripted player (--input) for a survival smoke run on the arena "Town Square",
which the seed 3 draws:

    python3 tools/survival-play.py > /tmp/play.txt
    build/release/detonaut --headless --scene Survival --frames 36000 --seed 3 \\
        --trace t.jsonl --input /tmp/play.txt

The player cannot see: from the start cell it plants a bomb, hides round the corner of a
pillar, comes back once the blast is over, walks two cells on and does it again, turning at
the walls and climbing to other rows. The wandering monsters walk into some of the blasts,
so the trace shows kills, bricks and, once the monsters have caught the player three times,
the end of the game and the way back to the menu. The script does not know when the game
ends: keys after that reach the menu (which may change screen); a smaller last frame stops
them sooner.

Arguments: [last frame (36000)] [first frame (270: the curtain has lifted by then)].
"""
import sys

CELL = 20  # frames a key is held to walk one cell at the default speed (3 cells a second)
FUSE = 150  # frames from the hiding place until the bomb has gone off and its blast is over


def main():
    last = int(sys.argv[1]) if len(sys.argv) > 1 else 36000
    frame = int(sys.argv[2]) if len(sys.argv) > 2 else 270
    lines = []

    def hold(key, frames):
        nonlocal frame
        lines.append("%d %s down" % (frame, key))
        lines.append("%d %s up" % (frame + frames, key))
        frame += frames + 2

    column, row, heading = 10, 5, 1  # the start cell of Town Square, walking right
    while frame < last - 400:
        hold("Space", 2)
        back, ahead = ("Left", "Right") if heading > 0 else ("Right", "Left")
        up, down = ("Up", "Down") if row > 1 else ("Down", "Up")
        hold(back, CELL)
        hold(up, CELL)
        frame += FUSE
        hold(down, CELL)
        hold(ahead, CELL)
        if 2 <= column + 2 * heading <= 18:
            hold(ahead, 2 * CELL)
            column += 2 * heading
            continue
        # At a wall: turn, and climb two rows (or back to the top) through an open column.
        heading = -heading
        step = "Right" if heading > 0 else "Left"
        hold(step, CELL)
        column += heading
        target = row + 2 if row + 2 <= 11 else 1
        hold("Down" if target > row else "Up", CELL * abs(target - row))
        row = target
        hold(step, CELL)
        column += heading
    print("# a scripted survival player: tools/survival-play.py")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
