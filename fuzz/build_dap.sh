#!/bin/bash
# Builds the debug-adapter stream and build-event fuzz target with libFuzzer
# and the address and undefined-behaviour sanitizers, outside the main build.
#   fuzz/build_dap.sh        -> build-fuzz/dap_fuzz
#   build-fuzz/dap_fuzz fuzz/corpus/dap -max_total_time=600
set -e
cd "$(dirname "$0")/.."
OUT=${OUT:-build-fuzz}
mkdir -p "$OUT/obj-dap"
CXX=${CXX:-clang++-19}
FLAGS="-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -I."
SRCS="debugger/dap.cpp debugger/json.cpp core/build/events.cpp
      base/*.cpp platform/*.cpp platform/platform/*.cpp"
OBJS=""
for f in $SRCS; do
  o="$OUT/obj-dap/$(echo "$f" | tr / _).o"
  if [ ! -f "$o" ] || [ "$f" -nt "$o" ]; then
    $CXX $FLAGS -c "$f" -o "$o" &
  fi
  OBJS="$OBJS $o"
  while [ "$(jobs -r | wc -l)" -ge 4 ]; do sleep 0.2; done
done
wait
$CXX $FLAGS -fsanitize=fuzzer fuzz/dap_fuzz.cpp $OBJS -lcjson -o "$OUT/dap_fuzz"
echo "built $OUT/dap_fuzz"
