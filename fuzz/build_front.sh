#!/bin/bash
# Builds the whole-front fuzz target (preprocessing through typing, the
# undeclared-name report and the checking pass) with libFuzzer and the address and
# undefined-behaviour sanitizers, outside the main build. The compiler's
# sources go into one archive, so the target links only what it reaches.
#   fuzz/build_front.sh      -> build-fuzz-front/front_fuzz
#   build-fuzz-front/front_fuzz fuzz/corpus/front -max_total_time=600
set -e
cd "$(dirname "$0")/.."
OUT=${OUT:-build-fuzz-front}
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
rm -f "$OUT/libfront.a"
ar qc "$OUT/libfront.a" $OBJS
$CXX $FLAGS -fsanitize=fuzzer fuzz/front_fuzz.cpp "$OUT/libfront.a" -lpthread -o "$OUT/front_fuzz"
echo "built $OUT/front_fuzz"
