#!/usr/bin/env bash
# 10,000 labels and one painted frame, through the C interface from a vexa
# program and through the C++ toolkit, in one run: five rounds on a fresh
# form each, in one process each; prints both medians and their ratio.
# Needs the build's vexa and bench_capi_controls
# (VXEDIT_TARGETS="vexa vxcapi bench_capi_controls" bash scripts/build.sh).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VXEDIT_BUILD_DIR:-$here/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/vexa" "$here/bench/capi/controls10k.vexa" -o "$work/controls10k" >/dev/null
export SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software
vexa=$("$work/controls10k" | sed -n 's/^vexa: *//p' | sed 's/ ms$//' | sort -g | sed -n 3p)
cpp=$("$build/bench_capi_controls" --benchmark_repetitions=5 --benchmark_format=csv 2>/dev/null |
  awk -F, '/BM_TenThousand.*_median/ { print $3 }')
echo "vexa through the C interface: $vexa ms (median of 5 rounds)"
echo "C++ toolkit:                  $cpp ms (median of 5 rounds)"
awk -v a="$vexa" -v b="$cpp" 'BEGIN { printf "ratio: %.2f\n", a / b }'
