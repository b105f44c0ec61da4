#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command beside a system bus and an Avahi daemon of its own, for a test host in a
# network namespace that the test made: a fresh /run (a small tmpfs) hides the machine's, so
# the bus listens where every client looks for it and the daemon keeps its files there; both
# end with the command. Only in a mount namespace of its own (as `ip netns exec` makes one):
# anywhere else it refuses, since it would hide the machine's /run.
#
#   own-avahi.sh DIR HOSTNAME INTERFACE COMMAND...
#
# DIR takes the configuration, the logs and the daemons' pids. Exits 3, with one line on
# stderr, when the bus or the daemon cannot start; else with the command's status.
set -u
dir=$1 name=$2 interface=$3
shift 3
if [ "$(readlink /proc/self/ns/mnt)" = "$(readlink /proc/1/ns/mnt)" ]; then
  echo "own-avahi: not in a mount namespace of its own" >&2
  exit 2
fi
mkdir -p "$dir"
mount -t tmpfs -o size=1m,mode=755 detonaut-run /run || { echo "own-avahi: cannot mount /run" >&2; exit 3; }
mkdir -p /run/dbus /run/avahi-daemon
cat >"$dir/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <auth>EXTERNAL</auth>
  <listen>unix:path=/run/dbus/system_bus_socket</listen>
  <policy context="default">
    <allow user="root"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
cat >"$dir/avahi.conf" <<CONF
[server]
host-name=$name
use-ipv4=yes
use-ipv6=no
allow-interfaces=$interface
enable-dbus=yes
[wide-area]
enable-wide-area=no
[publish]
publish-hinfo=no
publish-workstation=no
publish-addresses=yes
CONF
if ! dbus-daemon --config-file="$dir/bus.conf" --fork --print-pid >"$dir/bus.pid" 2>"$dir/bus.log"; then
  echo "own-avahi: the system bus did not start: $(tail -1 "$dir/bus.log")" >&2
  exit 3
fi
avahi-daemon -f "$dir/avahi.conf" --no-drop-root --no-chroot --no-rlimits </dev/null >"$dir/avahi.log" 2>&1 &
echo $! >"$dir/avahi.pid"
stop_daemons() {
  kill "$(cat "$dir/avahi.pid")" "$(cat "$dir/bus.pid")" 2>/dev/null
}
trap stop_daemons EXIT
for _ in $(seq 50); do
  grep -q "Server startup complete" "$dir/avahi.log" && break
  kill -0 "$(cat "$dir/avahi.pid")" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q "Server startup complete" "$dir/avahi.log"; then
  echo "own-avahi: the Avahi daemon did not start: $(tail -1 "$dir/avahi.log")" >&2
  exit 3
fi
"$@"
