#!/usr/bin/env bash
# Creates and destroys N forms of 20 controls each (default 1,000) from a
# vexa program under valgrind: fails on any invalid access or memory lost
# for good. The dynamic loader's own word-wise string reads are known
# valgrind noise and suppressed. Needs the build's vexa and vxcapi.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VXEDIT_BUILD_DIR:-$here/build}
count=${1:-1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/vexa" "$here/tests/vxcapi/programs/forms_churn/main.vexa" -o "$work/forms_churn" >/dev/null
cat > "$work/ld.supp" <<'SUPP'
{
   dynamic-loader-string-reads
   Memcheck:Addr8
   fun:strncmp
   fun:is_dst
}
SUPP
SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software valgrind --quiet --leak-check=full --errors-for-leak-kinds=definite \
  --show-leak-kinds=definite --error-exitcode=9 --suppressions="$work/ld.supp" "$work/forms_churn" "$count"
