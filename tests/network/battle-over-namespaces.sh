#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Four copies of the game in four network namespaces of their own, joined by one bridge in
# a fifth, each copy's link delayed 40 ms +/- 10 ms each way, so that a message from one
# copy to another takes 80 ms +/- 20 ms (its answer as long again; a joining copy's message
# the host relays to a third copy twice that). DETONAUT_TEST_DELAY=MS+JITTER sets another
# delay for each link. The first hosts a battle for four; the three others open Find
# Game and join it, two by its address and one by choosing it in the list, where it must
# show within 3 s; all play a scripted match; the fourth copy is killed during the
# match and the three others must finish it. Their traces must agree on every bomb of the
# heroes, every death and the winner, and every copy must draw every other copy's hero
# within half a cell of where its own copy has it at the same moment once each change of
# its walk could have arrived (compare-battle-traces.py says what the delay explains
# before that, and prints every figure).
#
# Needs root, ip netns, vde_switch, wirefilter and python3; says so in one line and passes
# otherwise. Every address is inside the namespaces made here; all is removed at the end.
#
#   tests/network/battle-over-namespaces.sh [BINARY]
set -uo pipefail
BIN=$(realpath "${1:-build/release/detonaut}")
HERE=$(cd "$(dirname "$0")" && pwd)

missing=()
[ "$(id -u)" -eq 0 ] || missing+=(root)
command -v ip >/dev/null && ip netns list >/dev/null 2>&1 || missing+=("ip netns")
for tool in vde_switch wirefilter python3; do command -v "$tool" >/dev/null || missing+=("$tool"); done
[ -x "$BIN" ] || missing+=("$BIN")
if [ ${#missing[@]} -gt 0 ]; then
  echo "battle over namespaces: skipped (this machine lacks ${missing[*]})"
  exit 0
fi

# The links' delays are real time: a machine busy with other work can hold a copy back past
# the jitter the checks allow. A first run that fails is said in full and run once more.
if [ -z "${DETONAUT_BATTLE_NET_TRY:-}" ]; then
  DETONAUT_BATTLE_NET_TRY=1 "$0" "$@" && exit 0
  echo "battle over namespaces: the first run failed (above); running it once more"
  DETONAUT_BATTLE_NET_TRY=2 exec "$0" "$@"
fi

ID="dtn$$"
NET="${ID}n"
WORK=$(mktemp -d "/tmp/detonaut-battle-net.XXXXXX")
PORT=18000
DELAY=${DETONAUT_TEST_DELAY:-40+10}
pids=()
groups=()

cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done
  for g in "${groups[@]}"; do kill -9 -- "-$g" 2>/dev/null; done
  for i in 0 1 2 3; do
    [ -f "$WORK/vde$i.pid" ] && kill -9 "$(cat "$WORK/vde$i.pid")" 2>/dev/null
  done
  sleep 0.2
  for i in 0 1 2 3; do ip netns del "${ID}h$i" 2>/dev/null; done
  ip netns del "$NET" 2>/dev/null
  if [ "${KEEP_WORK:-0}" = 1 ]; then echo "traces kept in $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

fail() {
  echo "battle over namespaces: FAILED: $*"
  for f in "$WORK"/*.err; do [ -s "$f" ] && { echo "--- $f"; tail -5 "$f"; }; done
  exit 1
}

# ---- the network -----------------------------------------------------------------------------
ip netns add "$NET" || fail "cannot make a namespace"
ip -n "$NET" link set lo up
ip -n "$NET" link add br0 type bridge
ip -n "$NET" link set br0 up
for i in 0 1 2 3; do
  ns="${ID}h$i"
  ip netns add "$ns"
  ip -n "$ns" link set lo up
  ip -n "$NET" link add "p$i" type veth peer name "v$i" netns "$ns"
  ip -n "$NET" link add "lb$i" type bridge
  ip -n "$NET" link set "p$i" master "lb$i"
  ip -n "$NET" tuntap add dev "ta$i" mode tap
  ip -n "$NET" tuntap add dev "tb$i" mode tap
  ip -n "$NET" link set "ta$i" master "lb$i"
  ip -n "$NET" link set "tb$i" master br0
  for dev in "p$i" "lb$i" "ta$i" "tb$i"; do ip -n "$NET" link set "$dev" up; done
  ip -n "$ns" addr add "10.77.0.$((i + 1))/24" brd + dev "v$i"
  ip -n "$ns" link set "v$i" up
  ip netns exec "$NET" vde_switch --daemon --hub --tap "ta$i" --sock "$WORK/vde$i" \
    --pidfile "$WORK/vde$i.pid" </dev/null >"$WORK/vde$i.log" 2>&1 || fail "vde_switch"
done
sleep 0.5
for i in 0 1 2 3; do
  ip netns exec "$NET" setsid sh -c "sleep infinity | wirefilter -v $WORK/vde$i:tap://tb$i -d $DELAY" \
    </dev/null >"$WORK/wire$i.log" 2>&1 &
  groups+=($!)
  disown
done
# Static neighbours: no ARP traffic through the delayed links while the copies play.
for i in 0 1 2 3; do
  mac[$i]=$(ip -n "${ID}h$i" -o link show "v$i" | sed -n 's/.*link\/ether \([0-9a-f:]*\).*/\1/p')
done
for i in 0 1 2 3; do for j in 0 1 2 3; do
  [ "$i" = "$j" ] || ip -n "${ID}h$i" neigh replace "10.77.0.$((j + 1))" lladdr "${mac[$j]}" dev "v$i" nud permanent
done; done
sleep 1

# ---- the copies ------------------------------------------------------------------------------
cp "$HERE/battle-host.txt" "$WORK/host.txt"
for i in 1 2 3; do sed "s/@HOST@/10.77.0.1/" "$HERE/battle-join-$i.txt" >"$WORK/join$i.txt"; done

run_copy() {  # index name script
  local i=$1 name=$2 script=$3
  ip netns exec "${ID}h$i" env -i PATH="$PATH" HOME="$WORK" SDL_AUDIODRIVER=dummy \
    DETONAUT_PLAYER_NAME="$name" "$BIN" --headless --seed "$((i + 3))" --data-dir "$WORK/data$i" \
    --trace "$WORK/$name.jsonl" --input "$script" --listen "10.77.0.$((i + 1))" --port "$PORT" \
    --frames 200000 >/dev/null 2>"$WORK/$name.err" &
  pids[$i]=$!
  disown
}

# shellcheck source=trace-waits.sh
. "$HERE/trace-waits.sh"

run_copy 0 host0 "$WORK/host.txt"
wait_for 60 "the host waits for devices" has host0 '"state":"WAITING"'
for i in 1 2 3; do run_copy "$i" "dev$i" "$WORK/join$i.txt"; done
all_joined() { [ "$(grep -c battle_device_joined "$WORK/host0.jsonl")" -ge 3 ]; }
wait_for 60 "three devices join" all_joined
# The copy that chose the host from the list had it listed within 3 s of opening Find Game
# (the two that type the address may connect before any answer comes).
python3 - "$WORK/dev3.jsonl" <<'PY' || fail "dev3 did not list the host under Find Game within 3 s"
import json, sys
started = None
for line in open(sys.argv[1]):
    e = json.loads(line)
    if e["event"] == "games_search_started":
        started = e["mono_ms"]
    if e["event"] == "game_found" and e["name"] == "host0" and e["mode"] == "battle" and started is not None:
        ms = e["mono_ms"] - started
        print(f"battle over namespaces: dev3 listed the host {ms:.0f} ms after opening Find Game")
        sys.exit(0 if ms <= 3000 else 1)
sys.exit(1)
PY
grep -q '"event":"game_chosen"' "$WORK/dev3.jsonl" || fail "dev3 did not join the host from the list"
wait_for 60 "the match starts on the fourth device" has dev3 '"event":"battle_match_started"'
sleep 2
kill -9 "${pids[3]}"
echo "battle over namespaces: the fourth copy killed during the match"
ended() {
  for n in host0 dev1 dev2; do
    grep -q '"event":"battle_match_\(won\|drawn\)"' "$WORK/$n.jsonl" || return 1
  done
}
wait_for 120 "the three others finish the match" ended
sleep 1

python3 "$HERE/compare-battle-traces.py" --link-delay "$DELAY" "$WORK" host0 dev1 dev2 || fail "the traces disagree"
echo "battle over namespaces: passed"
