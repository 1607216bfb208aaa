#!/usr/bin/env bash
# Sets up the dependencies (bootstrap), configures and builds vxEdit into build/.
# VXEDIT_BUILD_DIR names another folder, VXEDIT_CMAKE_ARGS adds configure
# options (such as -DVX_SANITIZE=ON) and VXEDIT_TARGETS builds only those.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/bootstrap.sh"
. "$here/scripts/deps.env"
build=${VXEDIT_BUILD_DIR:-$here/build}
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vxedit-ccache}
# Paths are rewritten relative to the checkout, so a fresh clone elsewhere
# (as CI makes) still hits the cache.
export CCACHE_BASEDIR=$here CCACHE_NOHASHDIR=true CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE="${VXEDIT_BUILD_TYPE:-RelWithDebInfo}" \
    -DCMAKE_PREFIX_PATH="$VXEDIT_PREFIX" \
    -DVXEDIT_SCITE_DIR="$VXEDIT_SCITE_DIR" ${VXEDIT_CMAKE_ARGS:-} >/dev/null
fi
targets=()
for t in ${VXEDIT_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" "${targets[@]}" -- -k 0 ${VXEDIT_BUILD_QUIET:+--quiet}
