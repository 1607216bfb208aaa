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
# Other benches may run their own servers at the same time: a display whose
# lock is held is skipped, and one taken in between (the server exits on it)
# is given up for another, so the programs measured never draw on a server
# of someone else's.
xvfb=
for _ in $(seq 20); do
  n=$((70 + RANDOM % 200))
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  up=
  for _ in $(seq 50); do
    kill -0 "$xvfb" 2>/dev/null || break
    DISPLAY=:$n xdotool getdisplaygeometry >/dev/null 2>&1 && { up=1; break; }
    sleep 0.1
  done
  [ -n "$up" ] && break
  kill "$xvfb" 2>/dev/null || true
  xvfb=
done
[ -n "$xvfb" ] || { echo "$(basename "$0"): no X display could be started" >&2; exit 2; }
display=:$n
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
