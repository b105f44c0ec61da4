# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the namespaced network tests: waits on what a copy's trace says. The sourcing
# script sets WORK (where each copy writes NAME.jsonl) and defines fail.

# has NAME PATTERN: the copy NAME's trace holds PATTERN.
has() { grep -q "$2" "$WORK/$1.jsonl" 2>/dev/null; }

# wait_for SECONDS DESCRIPTION TEST...: runs TEST until it holds, failing after SECONDS.
wait_for() {
  local limit=$1 what=$2
  shift 2
  local until=$((SECONDS + limit))
  while ! "$@"; do
    [ $SECONDS -lt $until ] || fail "$what (not within ${limit} s)"
    sleep 0.2
  done
}
