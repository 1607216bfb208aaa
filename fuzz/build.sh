#!/bin/bash
# Builds the lexer/preprocessor fuzz target with libFuzzer and the address and
# undefined-behaviour sanitizers, outside the main build.
#   fuzz/build.sh            -> build-fuzz/lexpp_fuzz
#   build-fuzz/lexpp_fuzz fuzz/corpus/lexpp -max_total_time=600
set -e
cd "$(dirname "$0")/.."
OUT=${OUT:-build-fuzz}
mkdir -p "$OUT/obj"
CXX=${CXX:-clang++-19}
FLAGS="-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -I."
SRCS="src/lexer/*.cpp src/pp/*.cpp src/driver/interner.cpp src/driver/source.cpp src/driver/text.cpp
      src/driver/arena.cpp src/driver/fatal.cpp src/driver/diagnostics.cpp src/driver/diag_catalogue.cpp
      src/driver/diag_rows.cpp src/driver/diag_render.cpp src/driver/diag_file.cpp src/driver/target.cpp
      src/driver/modresolve/paths.cpp base/*.cpp platform/*.cpp"
OBJS=""
for f in $SRCS; do
  o="$OUT/obj/$(echo "$f" | tr / _).o"
  if [ ! -f "$o" ] || [ "$f" -nt "$o" ]; then
    $CXX $FLAGS -c "$f" -o "$o" &
  fi
  OBJS="$OBJS $o"
  while [ "$(jobs -r | wc -l)" -ge 4 ]; do sleep 0.2; done
done
wait
$CXX $FLAGS -fsanitize=fuzzer fuzz/lexpp_fuzz.cpp $OBJS -o "$OUT/lexpp_fuzz"
echo "built $OUT/lexpp_fuzz"
