#!/usr/bin/env bash
# Typing latency through the X server, the IDE against SciTE on the same
# 100,000-line file and display in one run: from a key sent through XTest to
# the frame it causes reaching the program's windows (typing_probe.cpp
# beside this script tells how it is seen and what it types: a word at a
# line's start, whose third letter opens the IDE's completion list of a
# thousand names, and whose space closes it). Three alternating rounds of
# 120 keys each; prints the medians of the keys that open the list, of those
# that close it and of all keys, of each round and of all rounds, as verdict
# lines (the format of scripts/bench.sh): each
# median at or below SciTE's for the same keys. Exits 1 when a goal is
# missed. Needs Xvfb, openbox, xdotool, python3, a C++ compiler with
# libX11's, libXtst's and libXdamage's headers, SciTE (Debian package scite)
# and the build's vxedit with its toolchain (the vexa target): without a
# compiler the IDE opens a dialog that takes the keys.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VXEDIT_BUILD_DIR:-$here/build}
keys=${VXEDIT_BENCH_KEYS:-120}
[ -x "$build/toolchain/bin/vexa" ] || { echo "$(basename "$0"): build the vexa target first" >&2; exit 2; }
. "$here/bench/x11/session.sh" c++ scite
c++ -O2 -o "$work/probe" "$here/bench/x11/typing_probe.cpp" -lX11 -lXtst -lXdamage

# one <command...>: prints "open|key <ms>" a line for each key.
one() {
  local home; home=$(mktemp -d -p "$work")
  # TMPDIR too: SciTE's pipe there outlives the signal that ends it (see
  # scripts/bench_ide_start.sh); the work folder's cleanup takes it.
  HOME=$home XDG_CONFIG_HOME=$home XDG_CACHE_HOME=$home/cache TMPDIR=$home "$work/probe" "$keys" "$@" "$big"
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
# of <file> <open|close|all>: the latencies of the keys that opened the list,
# of those that closed it, or of all keys.
of() { if [ "$2" = all ]; then awk '{ print $2 }' "$1"; else awk -v k="$2" '$1 == k { print $2 }' "$1"; fi; }
: >"$work/vx"; : >"$work/scite"
rounds_vx=""; rounds_scite=""
for _ in 1 2 3; do
  one "$build/vxedit" | tee -a "$work/vx" >"$work/round"
  rounds_vx+=" $(of "$work/round" open | median)/$(of "$work/round" close | median)/$(of "$work/round" all | median)"
  one scite | tee -a "$work/scite" >"$work/round"
  rounds_scite+=" $(of "$work/round" open | median)/$(of "$work/round" close | median)/$(of "$work/round" all | median)"
done
vx_open=$(of "$work/vx" open | median); scite_open=$(of "$work/scite" open | median)
vx_close=$(of "$work/vx" close | median); scite_close=$(of "$work/scite" close | median)
vx_all=$(of "$work/vx" all | median); scite_all=$(of "$work/scite" all | median)
echo "vxEdit: key to frame: opening the list $vx_open ms ($(of "$work/vx" open | wc -l) keys), closing it $vx_close ms ($(of "$work/vx" close | wc -l) keys), all keys $vx_all ms ($(wc -l <"$work/vx") keys); rounds (open/close/all):$rounds_vx"
echo "SciTE:  key to frame: the same keys $scite_open ms ($(of "$work/scite" open | wc -l) keys), $scite_close ms ($(of "$work/scite" close | wc -l) keys), all keys $scite_all ms ($(wc -l <"$work/scite") keys); rounds (open/close/all):$rounds_scite"
[ -n "$vx_open" ] && [ -n "$scite_open" ] || { echo "verdict: typing, the key that opens completion | (no frame seen) | goal <= 1.00 x SciTE | misses"; exit 1; }
awk -v a="$vx_open" -v b="$scite_open" -v c="$vx_all" -v d="$scite_all" -v e="$vx_close" -v f="$scite_close" '
  function verdict(what, figure, goal) {
    printf "verdict: %s | %.2f x SciTE | goal <= %.2f x SciTE | %s\n", what, figure, goal, figure <= goal ? "holds" : "misses"
    return figure <= goal ? 0 : 1
  }
  BEGIN {
    missed = verdict("typing, the key that opens completion (" a " ms, SciTE " b " ms)", a / b, 1.0)
    missed += verdict("typing, the key that closes completion (" e " ms, SciTE " f " ms)", e / f, 1.0)
    missed += verdict("typing a word at a line start, all keys (" c " ms, SciTE " d " ms)", c / d, 1.0)
    exit missed > 0
  }'
