#!/usr/bin/env bash
# 10,000 labels and one painted frame, through the C interface from a vexa
# program and through the C++ toolkit, in one run: prints both figures and
# their ratio. Needs the build's vexa and bench_capi_controls
# (VXEDIT_TARGETS="vexa vxcapi bench_capi_controls" bash scripts/build.sh).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VXEDIT_BUILD_DIR:-$here/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/vexa" "$here/bench/capi/controls10k.vexa" -o "$work/controls10k" >/dev/null
export SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software
best=""
for _ in 1 2 3 4 5; do
  ms=$("$work/controls10k" | sed -n 's/^vexa: *//p' | sed 's/ ms$//')
  if [ -z "$best" ] || awk -v a="$ms" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$ms; fi
done
cpp=$("$build/bench_capi_controls" --benchmark_format=csv 2>/dev/null | awk -F, '/BM_TenThousand/ { print $3 }')
echo "vexa through the C interface: $best ms (best of 5)"
echo "C++ toolkit:                  $cpp ms (mean of 5)"
awk -v a="$best" -v b="$cpp" 'BEGIN { printf "ratio: %.2f\n", a / b }'
