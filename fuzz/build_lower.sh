#!/bin/bash
# Builds the front-through-lowering fuzz target (preprocessing, typing, lowering into MIR
# and its verifier) with libFuzzer and the address and
# undefined-behaviour sanitizers, outside the main build. The compiler's
# sources go into one archive, so the target links only what it reaches.
#   fuzz/build_lower.sh      -> build-fuzz-lower/lower_fuzz
#   build-fuzz-lower/lower_fuzz fuzz/corpus/front -max_total_time=600
set -e
cd "$(dirname "$0")/.."
OUT=${OUT:-build-fuzz-lower}
mkdir -p "$OUT/obj"
CXX=${CXX:-clang++-19}
FLAGS="-std=c++20 -O1 -gline-tables-only -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -I."
SRCS=$(find src symbols base platform -name '*.cpp' | sort)
# An object is stale when its source or a header it includes is newer
# (the compiler writes the list of includes beside each object).
stale() {
  [ -f "$1" ] && [ -f "$1.d" ] || return 0
  for dep in $(sed -e 's/^[^:]*://' -e 's/\\$//' "$1.d"); do
    [ "$dep" -nt "$1" ] && return 0
  done
  return 1
}
OBJS=""
for f in $SRCS; do
  o="$OUT/obj/$(echo "$f" | tr / _).o"
  if stale "$o"; then
    $CXX $FLAGS -MMD -MF "$o.d" -c "$f" -o "$o" &
  fi
  OBJS="$OBJS $o"
  while [ "$(jobs -r | wc -l)" -ge ${JOBS:-4} ]; do sleep 0.2; done
done
wait
rm -f "$OUT/liblower.a"
ar qc "$OUT/liblower.a" $OBJS
$CXX $FLAGS -fsanitize=fuzzer fuzz/lower_fuzz.cpp "$OUT/liblower.a" -lpthread -o "$OUT/lower_fuzz"
echo "built $OUT/lower_fuzz"
