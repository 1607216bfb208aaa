#!/usr/bin/env bash
# Sets up, builds and runs every test. GUI tests use SDL's offscreen driver,
# so no display is needed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/build.sh"
build=${VXEDIT_BUILD_DIR:-$here/build}
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
