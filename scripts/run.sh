#!/usr/bin/env bash
# Sets up, builds and starts the IDE; arguments are passed to vxedit.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/build.sh"
exec "${VXEDIT_BUILD_DIR:-$here/build}/vxedit" "$@"
