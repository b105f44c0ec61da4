#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compares the traces of copies that played one networked battle match.

    compare-battle-traces.py [--link-delay MS+JITTER] DIR HOST OTHER...

DIR/NAME.jsonl is each copy's trace; HOST is the hosting copy. The first match of each
trace is compared: the heroes' bombs, the players killed and the winner must be the same
on every copy. Every copy draws each hero of another copy (the host's, and a joining
copy's as a third copy shows it, its reports relayed by the host); it is compared with
where its own copy has it at the same moment (the steady clock is the machine's, shared
by all).

No copy can show a change of a hero's walk (a start, a stop, a turn) before the change's
message arrives: until then it draws the hero as it was, and a hero at the starting
speed walks half a cell in about 140 ms, less than two links of 80 ms each take. So the
half-cell bound holds outside those moments: from each change until the copy shows the
hero walking (or standing) as it now does, and the time to catch up after that (half as
long again, the mirror following at three times the hero's speed), the error must only stay
within the walk the delay explains (the hero's speed times the links' worst one-way
delay and 100 ms for the frames of the two copies), and each change must show within
that delay. --link-delay is each copy's link's delay each way as the network test sets
it (a message crosses two such links between two copies, four when the host relays it);
where the host measured a longer round trip to a copy (a busy machine), half of it counts.
Every figure is printed, the error at every moment too.

The heroes and the host's bots must never step back against the heading shown nor jump a
cell between two frames (a bot's distance from the host's is printed: one that takes up a
departed device's place starts where that device's hero was last seen).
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
# Slower than this (cells a second) between two samples is standing.
STANDING_SPEED = 0.5
# The frames of the copy that sends and of the copy that draws, and the trace's sampling.
FRAMES_S = 0.1


def motion(a, b):
    """How a hero moved between two samples: a unit step along the grid, or (0, 0)."""
    dt = (b[0] - a[0]) / 1000.0
    if dt <= 0:
        return (0, 0)
    vx, vy = (b[1] - a[1]) / dt, (b[2] - a[2]) / dt
    if max(abs(vx), abs(vy)) < STANDING_SPEED:
        return (0, 0)
    return (1 if vx > 0 else -1, 0) if abs(vx) >= abs(vy) else (0, 1 if vy > 0 else -1)


def changes(truth):
    """(time, new motion) at each change of the hero's walk on its own copy."""
    out, last = [], None
    for a, b in zip(truth, truth[1:]):
        m = motion(a, b)
        if last is not None and m != last:
            out.append((a[0], m))
        last = m
    return out


def top_speed(truth):
    return max([math.hypot(b[1] - a[1], b[2] - a[2]) / ((b[0] - a[0]) / 1000.0)
                for a, b in zip(truth, truth[1:]) if b[0] > a[0]] or [0.0])


def unseen_spans(truth, drawn, worst_delay_s):
    """The moments a change of the walk cannot show yet, or is being caught up, and the
    longest time a change took to show (ms). A change followed by the next before it
    showed (a step into a wall the mirror's grid already stops at, say) lasts until then."""
    spans, slowest = [], 0.0
    moves = [(b[0], motion(a, b)) for a, b in zip(drawn, drawn[1:])]
    walk = changes(truth)
    for i, (at, m) in enumerate(walk):
        following = walk[i + 1][0] if i + 1 < len(walk) else math.inf
        limit = at + 1000.0 * (worst_delay_s + FRAMES_S)
        shown = next((t for t, dm in moves if t >= at and dm == m), None)
        if shown is None or shown > following:
            spans.append((at, min(following, limit)))
            continue
        shown = min(shown, limit)
        slowest = max(slowest, shown - at)
        spans.append((at, shown + (shown - at) / 2))
    return spans, slowest


def within(spans, t):
    return any(a <= t <= b for a, b in spans)


def drawn_objects(line):
    """The objects of one "battle_drawn" line: (player, bot, x, y, heading, local)."""
    out = []
    for key, value in line.items():
        if len(key) > 2 and key[0] in "hb" and key.endswith("x") and key[1:-1].isdigit():
            tag = key[:-1]
            out.append((int(tag[1:]), tag[0] == "b", value, line[tag + "y"], line[tag + "dir"], line[tag + "local"]))
    return out


def first_match(path):
    """The events of the first match; each "battle_drawn" line split into one event per
    object it shows."""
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
            if name == "battle_drawn":
                for player, bot, x, y, heading, local in drawn_objects(e):
                    events.append({"event": name, "player": player, "bot": bot, "x": x, "y": y, "dir": heading,
                                   "local": local, "mono_ms": e["mono_ms"]})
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
    args = sys.argv[1:]
    link_delay_s = 0.1  # 40+10: 50 ms at worst on each of a copy's link's ways
    if args and args[0] == "--link-delay":
        base, _, jitter = args[1].partition("+")
        link_delay_s = (float(base) + float(jitter.rstrip("UN") or 0)) / 1000.0 * 2
        args = args[2:]
    folder, host, others = args[0], args[1], args[2:]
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
    # A busy machine makes a link slower than it was set: each copy's leg is taken at the
    # worst of its setting and of half the longest round trip the host measured to it.
    numbers = {e["name"]: e["device"] for e in traces[host] if e["event"] == "battle_device_joined"}

    def leg_s(copy):
        measured = [e["ms"] for e in traces[host]
                    if e["event"] == "battle_round_trip" and e["device"] == numbers.get(copy)]
        return max([link_delay_s] + [m / 2000.0 for m in measured])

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
            # The links a report crosses: the owner's and the host's, then the host's and the
            # drawing copy's when the host relays it.
            worst_delay_s = sum(leg_s(c) for c in (owner, n) if c != host)
            spans, slowest = unseen_spans(truth, drawn, worst_delay_s)
            explained = top_speed(truth) * (worst_delay_s + FRAMES_S)
            errors, seen, unseen, backs, jumps, previous = [], [], [], 0, 0, None
            for t, x, y, heading in drawn:
                at = truth_at(truth, t)
                if at is None:
                    continue
                (tx, ty), (vx, vy) = at
                errors.append(math.hypot(x - tx, y - ty))
                (unseen if within(spans, t) else seen).append(errors[-1])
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
            if jumps or backs:
                ok = False
            if bot:
                continue
            worst_seen = max(seen, default=0.0)
            worst_unseen = max(unseen, default=0.0)
            print(f"    worst {worst_seen:.3f} cell once changes showed ({len(seen)} samples), "
                  f"{worst_unseen:.3f} while one could not yet ({len(unseen)}; the delay explains "
                  f"{explained:.2f}); changes showed within {slowest:.0f} ms "
                  f"(links: {1000 * worst_delay_s:.0f} ms at worst, frames {1000 * FRAMES_S:.0f} ms)")
            if worst_seen > HALF_CELL or worst_unseen > max(HALF_CELL, explained):
                ok = False
            if slowest >= 1000.0 * (worst_delay_s + FRAMES_S):
                print(f"    a change of its walk took longer to show than the links and frames explain")
                ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
