#!/usr/bin/env bash
# The IDE's start with a 100,000-line file against SciTE's on the same file
# and display, in one run: from exec to the window being shown, to the
# file's text painted in it, the resident memory once the start (and the
# editor's first scan) is over and the most it had resident until then. Five
# alternating rounds; the medians are printed as verdict lines (the format
# of scripts/bench.sh) against the goals: first paint within 0.3 of SciTE's
# time, resident memory and its peak within 1.2 times SciTE's. Exits 1 when
# a goal is missed.
# Needs Xvfb, openbox, xdotool, python3, a C++ compiler and libX11's headers
# (for the probe, bench/x11/ide_start_probe.cpp), SciTE (Debian package scite) and the build's
# vxedit. Text is "painted" once the window shows more than 20 dark pixels,
# and fewer than half (a window not painted yet reads as black), in a strip
# where the file's first lines appear; the probe polls both programs every
# millisecond the same way.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VXEDIT_BUILD_DIR:-$here/build}
# Without its compiler beside it the IDE opens a message box at start, and
# the file's text never shows.
[ -x "$build/toolchain/bin/vexa" ] || { echo "$(basename "$0"): build the vexa target first" >&2; exit 2; }
. "$here/bench/x11/session.sh" c++ scite
c++ -O2 -o "$work/probe" "$here/bench/x11/ide_start_probe.cpp" -lX11

# one <strip> <command...>: prints "shown painted rss peak" (ms, ms, MB, MB).
one() {
  local strip=$1; shift
  local home; home=$(mktemp -d -p "$work")
  # TMPDIR too: SciTE makes a pipe there that it removes only when closed
  # from its menu, and the probe ends it with a signal; in the work folder
  # the cleanup takes it, instead of /tmp keeping one for every start.
  HOME=$home XDG_CONFIG_HOME=$home TMPDIR=$home "$work/probe" "$strip" "$@" "$big"
}

: >"$work/vx"; : >"$work/scite"
for _ in 1 2 3 4 5; do
  one 300x60+250+60 "$build/vxedit" >>"$work/vx"
  one 300x60+20+80 scite >>"$work/scite"
done
median() { sort -n | sed -n 3p; }
for who in vx scite; do
  read -r "${who}_shown" < <(cut -d' ' -f1 "$work/$who" | median)
  read -r "${who}_painted" < <(cut -d' ' -f2 "$work/$who" | median)
  read -r "${who}_rss" < <(cut -d' ' -f3 "$work/$who" | median)
  read -r "${who}_peak" < <(cut -d' ' -f4 "$work/$who" | median)
done
echo "vxEdit: shown $vx_shown ms, painted $vx_painted ms, resident $vx_rss MB, peak $vx_peak MB (medians of 5)"
echo "SciTE:  shown $scite_shown ms, painted $scite_painted ms, resident $scite_rss MB, peak $scite_peak MB (medians of 5)"
awk -v a="$vx_painted" -v b="$scite_painted" -v m="$vx_rss" -v n="$scite_rss" -v p="$vx_peak" -v q="$scite_peak" '
  function verdict(what, figure, goal) {
    printf "verdict: %s | %.3f x SciTE | goal <= %.2f x SciTE | %s\n", what, figure, goal, figure <= goal ? "holds" : "misses"
    return figure <= goal ? 0 : 1
  }
  BEGIN {
    missed = verdict("exec to first paint, 100,000 lines", a / b, 0.3)
    missed += verdict("resident after the start and scan", m / n, 1.2)
    missed += verdict("peak resident during the start and scan", p / q, 1.2)
    exit missed > 0
  }'
