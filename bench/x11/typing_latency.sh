#!/usr/bin/env bash
# Typing latency through the X server, the IDE against SciTE on the same
# 100,000-line file and display in one run: from a key sent through XTest to
# the frame it causes reaching the window (typing_probe.cpp beside this
# script tells how it is seen). Three alternating rounds of 100 keys each;
# prints the medians of all keys and of each round, and the goal: the IDE's
# median at or below SciTE's. Needs Xvfb, openbox, xdotool, python3, a C++
# compiler with libX11's, libXtst's and libXdamage's headers, SciTE (Debian
# package scite) and the build's vxedit.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VXEDIT_BUILD_DIR:-$here/build}
keys=${VXEDIT_BENCH_KEYS:-100}
. "$here/bench/x11/session.sh" c++ scite
c++ -O2 -o "$work/probe" "$here/bench/x11/typing_probe.cpp" -lX11 -lXtst -lXdamage

# one <command...>: appends one latency (ms) a line for each key.
one() {
  local home; home=$(mktemp -d -p "$work")
  HOME=$home XDG_CONFIG_HOME=$home XDG_CACHE_HOME=$home/cache "$work/probe" "$keys" "$@" "$big"
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
: >"$work/vx"; : >"$work/scite"
rounds_vx=""; rounds_scite=""
for _ in 1 2 3; do
  one "$build/vxedit" | tee -a "$work/vx" >"$work/round"
  rounds_vx+=" $(median <"$work/round")"
  one scite | tee -a "$work/scite" >"$work/round"
  rounds_scite+=" $(median <"$work/round")"
done
vx=$(median <"$work/vx"); scite=$(median <"$work/scite")
echo "vxEdit: key to frame $vx ms (median of $(wc -l <"$work/vx") keys; rounds:$rounds_vx)"
echo "SciTE:  key to frame $scite ms (median of $(wc -l <"$work/scite") keys; rounds:$rounds_scite)"
awk -v a="$vx" -v b="$scite" 'BEGIN {
  printf "typing %.2fx SciTE (goal <= 1): %s\n", a / b, a <= b ? "holds" : "missed"
}'
