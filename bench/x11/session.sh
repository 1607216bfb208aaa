# Sourced by the X benches: a private Xvfb with openbox, a work folder, the
# 100,000-line file both programs open, and a cleanup that stops it all.
# Sets $work, $display (exported as DISPLAY) and $big; needs Xvfb, openbox,
# xdotool and python3, and exits 2 when one is missing.
for tool in Xvfb openbox xdotool python3 "$@"; do
  command -v "$tool" >/dev/null || { echo "$(basename "$0"): $tool is not installed" >&2; exit 2; }
done
work=$(mktemp -d)
display=:$((70 + RANDOM % 20))
x_session_cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap x_session_cleanup EXIT
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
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
