# Sourced by the X benches: a private Xvfb with openbox, a work folder, the
# 100,000-line file both programs open, and a cleanup that stops it all.
# Sets $work, $display (exported as DISPLAY) and $big; needs Xvfb, openbox,
# xdotool and python3, and exits 2 when one is missing.
for tool in Xvfb openbox xdotool python3 "$@"; do
  command -v "$tool" >/dev/null || { echo "$(basename "$0"): $tool is not installed" >&2; exit 2; }
done
work=$(mktemp -d)
x_session_cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap x_session_cleanup EXIT
# A display number no other server holds: other benches and tests run on
# this machine at the same time, and answering for another's server would
# type into its windows. A server that lost the race for its number ends at
# once, and the next number is tried.
display=''
n=$((100 + $$ % 300))
for _ in $(seq 30); do
  n=$((n + 1))
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    kill -0 "$xvfb" 2>/dev/null || break
    DISPLAY=:$n xdotool getdisplaygeometry >/dev/null 2>&1 && { display=:$n; break; }
    sleep 0.05
  done
  [ -n "$display" ] && kill -0 "$xvfb" 2>/dev/null && break
  display=''
  kill "$xvfb" 2>/dev/null || true
  xvfb=''
done
[ -n "$display" ] || { echo "$(basename "$0"): no X server could be started" >&2; exit 2; }
export DISPLAY=$display
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
big=$work/big.vexa
python3 - "$big" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    for i in range(100000):
        f.write(f"dim v{i} as integer = {i} * 3 + 7  ' line {i}\n")
PY
