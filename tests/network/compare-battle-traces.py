#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compares the traces of copies that played one networked battle match.

    compare-battle-traces.py DIR HOST OTHER...

DIR/NAME.jsonl is each copy's trace; HOST is the hosting copy. The first match of each
trace is compared: the heroes' bombs, the players killed and the winner must be the same
on every copy, and every copy must draw each hero of another copy (the host's, and a
joining copy's as a third copy shows it) within half a cell of where its own copy has it
at the same moment (the steady clock is the machine's, shared by all); those heroes and
the host's bots must never step back against the heading shown nor jump a cell between
two frames (a bot's distance from the host's is printed: one that takes up a departed
device's place starts where that device's hero was last seen).
Prints the figures; exits 1 on a disagreement.
"""
import json
import math
import sys

HALF_CELL = 0.5
# The heading a hero shows: UP, RIGHT, DOWN, LEFT (standing: none).
UNIT = {0: (0, 1), 1: (1, 0), 2: (0, -1), 3: (-1, 0)}
# Steps shorter than this are frame-time rounding, not a step back.
BACK_TOLERANCE = 0.02


def first_match(path):
    events = []
    started = False
    with open(path) as f:
        for line in f:
            try:
                e = json.loads(line)
            except ValueError:
                continue
            name = e.get("event")
            if name == "battle_match_started":
                started = True
            if not started:
                continue
            events.append(e)
            if name in ("battle_match_won", "battle_match_drawn"):
                break
    return events


def outcome(events):
    for e in events:
        if e["event"] == "battle_match_won":
            return e["player"]
        if e["event"] == "battle_match_drawn":
            return 0
    return None


def samples(events, player, local, bot=False):
    out = []
    for e in events:
        if e["event"] == "battle_drawn" and e["player"] == player and e["bot"] == bot and e["local"] == local:
            out.append((e["mono_ms"], e["x"], e["y"], e.get("dir", 4)))
    return out


def truth_at(truth, t):
    """The host's position at steady time t, between its two samples around t."""
    if not truth or t < truth[0][0] or t > truth[-1][0]:
        return None
    lo, hi = 0, len(truth) - 1
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if truth[mid][0] <= t:
            lo = mid
        else:
            hi = mid
    (t0, x0, y0, _), (t1, x1, y1, _) = truth[lo], truth[hi]
    a = 0.0 if t1 == t0 else (t - t0) / (t1 - t0)
    return (x0 + a * (x1 - x0), y0 + a * (y1 - y0)), (x1 - x0, y1 - y0)


def main():
    folder, host, others = sys.argv[1], sys.argv[2], sys.argv[3:]
    traces = {n: first_match(f"{folder}/{n}.jsonl") for n in [host] + others}
    ok = True

    winners = {n: outcome(ev) for n, ev in traces.items()}
    print("winner (0: a draw) on each copy:", winners)
    if None in winners.values() or len(set(winners.values())) != 1:
        print("  the copies do not end on the same winner")
        ok = False

    heroes = sorted({e["player"] for ev in traces.values() for e in ev
                     if e["event"] == "battle_drawn" and not e["bot"]})
    killed = {n: sorted({e["player"] for e in ev if e["event"] == "battle_player_killed"})
              for n, ev in traces.items()}
    print("players killed on each copy:", killed)
    if len({tuple(k) for k in killed.values()}) != 1:
        print("  the copies disagree on who died")
        ok = False

    bombs = {n: sorted((e["player"], e["x"], e["y"]) for e in ev
                       if e["event"] == "bomb_planted" and e["player"] in heroes)
             for n, ev in traces.items()}
    print("heroes' bombs on each copy:", {n: len(b) for n, b in bombs.items()})
    if len({tuple(b) for b in bombs.values()}) != 1:
        print("  the copies disagree on the heroes' bombs:", bombs)
        ok = False

    trips = [e["ms"] for e in traces[host] if e["event"] == "battle_round_trip"]
    if trips:
        print(f"round trips the host measured: {min(trips)} to {max(trips)} ms, mean {sum(trips) / len(trips):.0f} ms")

    # Who has each one's true position: its own copy for a hero, the host for a bot.
    followed = []
    for owner, ev in traces.items():
        for player in sorted({e["player"] for e in ev if e["event"] == "battle_drawn" and e["local"]
                              and not e["bot"]}):
            followed.append((owner, player, False))
    for player in sorted({e["player"] for e in traces[host] if e["event"] == "battle_drawn" and e["bot"]}):
        followed.append((host, player, True))
    for owner, player, bot in followed:
        truth = samples(traces[owner], player, True, bot)
        what = f"{'bot' if bot else 'player'} {player} of {owner}"
        for n in [c for c in traces if c != owner]:
            drawn = samples(traces[n], player, False, bot)
            errors, backs, jumps, previous = [], 0, 0, None
            for t, x, y, heading in drawn:
                at = truth_at(truth, t)
                if at is None:
                    continue
                (tx, ty), (vx, vy) = at
                errors.append(math.hypot(x - tx, y - ty))
                if previous is not None:
                    dx, dy = x - previous[0], y - previous[1]
                    if math.hypot(dx, dy) > 1.0:
                        jumps += 1
                    # Against the heading shown before and after the step alike.
                    ux, uy = UNIT.get(previous[2], (0, 0)) if previous[2] == heading else (0, 0)
                    if dx * ux + dy * uy < -BACK_TOLERANCE:
                        backs += 1
                previous = (x, y, heading)
            if not errors:
                if not bot:
                    print(f"  {n} never drew {what}")
                    ok = False
                continue
            worst = max(errors)
            mean = sum(errors) / len(errors)
            print(f"{what} drawn on {n}: {len(errors)} samples, error mean {mean:.3f} cell, "
                  f"worst {worst:.3f} cell; steps back {backs}, jumps over a cell {jumps}")
            if (worst > HALF_CELL and not bot) or jumps or backs:
                ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
