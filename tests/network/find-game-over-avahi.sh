#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Find Game through DNS-SD alone: two copies of the game in two network namespaces of their
# own, joined by a bridge in a third, each beside a system bus and an Avahi daemon of its
# own (own-avahi.sh), with the UDP broadcast turned off on both (DETONAUT_DISCOVERY=dns-sd).
# The first hosts a battle; the second opens Find Game, must list the host there within 3 s
# as the Avahi daemon found it, chooses it from the list and joins.
#
# Needs root, ip netns, dbus-daemon, avahi-daemon, python3 and a build with DNS-SD; says so
# in one line and passes otherwise. Every address is inside the namespaces made here, and
# all is removed at the end.
#
#   tests/network/find-game-over-avahi.sh [BINARY]
set -uo pipefail
BIN=$(realpath "${1:-build/release/detonaut}")
HERE=$(cd "$(dirname "$0")" && pwd)

missing=()
[ "$(id -u)" -eq 0 ] || missing+=(root)
command -v ip >/dev/null && ip netns list >/dev/null 2>&1 || missing+=("ip netns")
for tool in dbus-daemon avahi-daemon python3; do command -v "$tool" >/dev/null || missing+=("$tool"); done
[ -x "$BIN" ] || missing+=("$BIN")
if [ ${#missing[@]} -gt 0 ]; then
  echo "find game over avahi: skipped (this machine lacks ${missing[*]})"
  exit 0
fi

ID="dta$$"
NET="${ID}n"
WORK=$(mktemp -d "/tmp/detonaut-find-avahi.XXXXXX")
PORT=18000
namespaces=("$NET" "${ID}h0" "${ID}h1")

cleanup() {
  # Whatever still runs in the namespaces made here: the copies, the buses, the daemons.
  for ns in "${namespaces[@]}"; do
    for p in $(ip netns pids "$ns" 2>/dev/null); do kill -9 "$p" 2>/dev/null; done
  done
  sleep 0.2
  for ns in "${namespaces[@]}"; do ip netns del "$ns" 2>/dev/null; done
  if [ "${KEEP_WORK:-0}" = 1 ]; then echo "traces kept in $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

fail() {
  echo "find game over avahi: FAILED: $*"
  for f in "$WORK"/*.err "$WORK"/avahi*/avahi.log; do [ -s "$f" ] && { echo "--- $f"; tail -5 "$f"; }; done
  exit 1
}

ip netns add "$NET" || fail "cannot make a namespace"
ip -n "$NET" link set lo up
ip -n "$NET" link add br0 type bridge
ip -n "$NET" link set br0 up
for i in 0 1; do
  ns="${ID}h$i"
  ip netns add "$ns"
  ip -n "$ns" link set lo up
  ip -n "$NET" link add "p$i" type veth peer name "v$i" netns "$ns"
  ip -n "$NET" link set "p$i" master br0
  ip -n "$NET" link set "p$i" up
  ip -n "$ns" addr add "10.78.0.$((i + 1))/24" brd + dev "v$i"
  ip -n "$ns" link set "v$i" up
done

# A machine whose kernel or daemons cannot give a namespace a bus and an Avahi daemon of its
# own cannot run this test: tried once, apart, before the copies.
if ! probe=$(ip netns exec "${ID}h0" "$HERE/own-avahi.sh" "$WORK/probe" "${ID}probe" v0 true 2>&1); then
  echo "find game over avahi: skipped (no Avahi daemon of its own in a namespace here: ${probe//$'\n'/ })"
  exit 0
fi

cp "$HERE/battle-host.txt" "$WORK/host.txt"
cp "$HERE/battle-join-3.txt" "$WORK/join.txt"

run_copy() {  # index name script
  local i=$1 name=$2 script=$3
  ip netns exec "${ID}h$i" "$HERE/own-avahi.sh" "$WORK/avahi$i" "${ID}h$i" "v$i" \
    env -i PATH="$PATH" HOME="$WORK" SDL_AUDIODRIVER=dummy DETONAUT_LOG=info DETONAUT_DISCOVERY=dns-sd \
    DETONAUT_PLAYER_NAME="$name" "$BIN" --headless --seed "$((i + 3))" --data-dir "$WORK/data$i" \
    --trace "$WORK/$name.jsonl" --input "$script" --listen "10.78.0.$((i + 1))" --port "$PORT" \
    --frames 200000 </dev/null >/dev/null 2>"$WORK/$name.err" &
  disown
}

# shellcheck source=trace-waits.sh
. "$HERE/trace-waits.sh"

run_copy 0 host0 "$WORK/host.txt"
wait_for 60 "the host waits for devices" has host0 '"state":"WAITING"'
if grep -q "built without libavahi-client" "$WORK/host0.err"; then
  echo "find game over avahi: skipped (this build has no DNS-SD)"
  exit 0
fi
wait_for 10 "the host announces its game" has host0 '"event":"game_announced"'
has host0 '"event":"game_announced".*"answering":false.*"dns_sd":true' ||
  fail "the host did not publish through Avahi alone: $(grep -o '"event":"game_announced".*' "$WORK/host0.jsonl")"
run_copy 1 dev1 "$WORK/join.txt"
wait_for 60 "the device joins the host" has host0 '"event":"battle_device_joined"'

python3 - "$WORK/dev1.jsonl" <<'PY' || fail "dev1 did not list the host by DNS-SD under Find Game within 3 s"
import json, sys
started = None
for line in open(sys.argv[1]):
    e = json.loads(line)
    if e["event"] == "games_search_started":
        if e["broadcast"] or not e["dns_sd"]:
            print(f"find game over avahi: the search was not by DNS-SD alone: {e}")
            sys.exit(1)
        started = e["mono_ms"]
    if e["event"] == "game_found" and started is not None:
        ms = e["mono_ms"] - started
        print(f"find game over avahi: dev1 listed {e['name']} ({e['mode']}, {e['address']}:{e['port']}, "
              f"by {e['by']}) {ms:.0f} ms after opening Find Game")
        ok = (e["name"], e["mode"], e["address"], e["by"]) == ("host0", "battle", "10.78.0.1", "dns-sd")
        sys.exit(0 if ok and ms <= 3000 else 1)
sys.exit(1)
PY
has dev1 '"event":"game_chosen"' || fail "dev1 did not join the host from the list"
echo "find game over avahi: passed"
