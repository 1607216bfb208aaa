#!/bin/bash
# Builds the lexer/preprocessor/parser fuzz target with libFuzzer and the
# address and undefined-behaviour sanitizers, outside the main build.
#   fuzz/build_parse.sh      -> build-fuzz-parse/parse_fuzz
#   build-fuzz-parse/parse_fuzz fuzz/corpus/parse -max_total_time=600
set -e
cd "$(dirname "$0")/.."
OUT=${OUT:-build-fuzz-parse}
mkdir -p "$OUT/obj"
CXX=${CXX:-clang++-19}
FLAGS="-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -I."
SRCS="src/lexer/*.cpp src/pp/*.cpp src/parse/*.cpp src/driver/interner.cpp src/driver/source.cpp src/driver/text.cpp
      src/driver/arena.cpp src/driver/fatal.cpp src/driver/diagnostics.cpp src/driver/diag_catalogue.cpp
      src/driver/diag_rows.cpp src/driver/diag_render.cpp src/driver/diag_file.cpp src/driver/target.cpp
      src/driver/modresolve/paths.cpp base/*.cpp platform/*.cpp"
# An object is stale when its source or any header of the tree is newer.
NEWEST_HEADER=$(find src base platform -name '*.h' -printf '%T@ %p\n' | sort -n | tail -1 | cut -d' ' -f2)
OBJS=""
for f in $SRCS; do
  # The listing modes need the whole driver; the target calls the parser directly.
  case "$f" in src/parse/modes.cpp|src/pp/ppmodes.cpp) continue ;; esac
  o="$OUT/obj/$(echo "$f" | tr / _).o"
  if [ ! -f "$o" ] || [ "$f" -nt "$o" ] || [ "$NEWEST_HEADER" -nt "$o" ]; then
    $CXX $FLAGS -c "$f" -o "$o" &
  fi
  OBJS="$OBJS $o"
  while [ "$(jobs -r | wc -l)" -ge 4 ]; do sleep 0.2; done
done
wait
$CXX $FLAGS -fsanitize=fuzzer fuzz/parse_fuzz.cpp $OBJS -o "$OUT/parse_fuzz"
echo "built $OUT/parse_fuzz"
