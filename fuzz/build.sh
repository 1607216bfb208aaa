#!/usr/bin/env bash
# Builds every fuzz target (fuzz/*_fuzz.cpp) with clang's libFuzzer and the
# address and undefined-behaviour sanitizers, in build-fuzz/:
#   fuzz/build.sh
#   build-fuzz/front_fuzz fuzz/corpus/front -max_total_time=600 -len_control=0 -max_len=65536
# -len_control=0 lets the fuzzer make long inputs from the start (whole
# programs, not only the few kilobytes its length control reaches in ten
# minutes); the targets take both flags as their defaults when the command
# line leaves them out (fuzz/fuzz_options.cpp).
# The same targets without libFuzzer replay the corpora in scripts/test.sh.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
CXX=${CXX:-clang++-19}
CC=${CC:-clang-19}
VXEDIT_BUILD_DIR=${OUT:-$here/build-fuzz} \
VXEDIT_CMAKE_ARGS="-DCMAKE_CXX_COMPILER=$CXX -DCMAKE_C_COMPILER=$CC -DVX_SANITIZE=ON -DVX_FUZZ=ON" \
VXEDIT_TARGETS=fuzz \
  bash "$here/scripts/build.sh"
