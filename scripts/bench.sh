#!/usr/bin/env bash
# Runs the benchmark programs (build/bench_*, or those named: bench.sh
# designer_edit textbox_long) one after another and prints one table of
# their verdicts: each figure, its goal and whether it holds. A program that
# printed no verdict, or exited with an error, counts as a miss. Each
# program's whole output is kept in build/bench-logs/<name>.txt. Exits 1
# when anything missed. VXEDIT_BUILD_DIR names another build folder. The
# window benches need no display: set SDL_VIDEO_DRIVER=offscreen where none.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VXEDIT_BUILD_DIR:-$here/build}
logs=$build/bench-logs
mkdir -p "$logs"

programs=()
if [ $# -gt 0 ]; then
  for name in "$@"; do programs+=("$build/bench_${name#bench_}"); done
else
  for p in "$build"/bench_*; do [ -x "$p" ] && [ -f "$p" ] && programs+=("$p"); done
fi
if [ ${#programs[@]} -eq 0 ]; then
  echo "bench.sh: no benchmark programs in $build (build them first)" >&2
  exit 1
fi

table=$(mktemp)
trap 'rm -f "$table"' EXIT
misses=0
for p in "${programs[@]}"; do
  name=$(basename "$p")
  if [ ! -x "$p" ]; then
    printf '%s\t(not built)\t-\t-\tmisses\n' "$name" >>"$table"
    misses=$((misses + 1))
    continue
  fi
  echo "running $name ..." >&2
  # From the build folder, where the benches that start the compiler find
  # toolchain/bin/vexa by default.
  (cd "$build" && "$p") >"$logs/$name.txt" 2>&1
  status=$?
  found=0
  while IFS= read -r line; do
    found=1
    # verdict: <what> | <figure> | goal <relation> <goal> | holds|misses
    IFS='|' read -r what figure goal verdict <<<"${line#verdict: }"
    verdict=$(echo "$verdict" | tr -d ' ')
    printf '%s\t%s\t%s\t%s\t%s\n' "$name" "$(echo "$what" | sed 's/ *$//')" "$(echo "$figure" | sed 's/^ *//; s/ *$//')" \
      "$(echo "$goal" | sed 's/^ *//; s/ *$//')" "$verdict" >>"$table"
    [ "$verdict" = holds ] || misses=$((misses + 1))
  done < <(sed 's/\x1b\[[0-9;]*m//g' "$logs/$name.txt" | grep '^verdict: ')
  if [ $found -eq 0 ]; then
    printf '%s\t(no verdict printed; exit %s)\t-\t-\tmisses\n' "$name" "$status" >>"$table"
    misses=$((misses + 1))
  elif [ $status -ne 0 ] && ! grep -q '| misses$' "$logs/$name.txt"; then
    printf '%s\t(exited %s)\t-\t-\tmisses\n' "$name" "$status" >>"$table"
    misses=$((misses + 1))
  fi
done

echo
# Columns padded to their widest cell.
(printf 'bench\twhat\tfigure\tgoal\tverdict\n'; cat "$table") | awk -F'\t' '
  { rows[NR] = $0; for (i = 1; i <= NF; i++) if (length($i) > w[i]) w[i] = length($i) }
  END { for (r = 1; r <= NR; r++) { n = split(rows[r], c, "\t"); line = "";
          for (i = 1; i <= n; i++) line = line sprintf(i < n ? "%-" w[i] "s  " : "%s", c[i]); print line } }'
echo
echo "$misses missed; logs in $logs"
[ $misses -eq 0 ]
