#!/usr/bin/env bash
# Runs `vxedit --selftest` of a build once (it covers both scales) on an X
# server of its own: Xvfb at 1920x1200 with openbox as the window manager,
# and a fresh configuration folder. Fails when the run fails, when it does
# not end with its summary line, or when its exit code is not its failed
# count (at most 255). The servers are stopped however the run ends.
#
# Needs Xvfb, openbox and xdotool (the bootstrap installs them).
# VXEDIT_BUILD_DIR names the build folder; VXEDIT_SELFTEST_TIMEOUT bounds the
# run in seconds (default 1800: a hung run fails instead of blocking CI).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VXEDIT_BUILD_DIR:-$here/build}
vxedit=$build/vxedit
limit=${VXEDIT_SELFTEST_TIMEOUT:-1800}

for tool in Xvfb openbox xdotool timeout; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "selftest: $tool is not installed (scripts/bootstrap.sh installs it)" >&2
    exit 1
  fi
done
if [ ! -x "$vxedit" ]; then
  echo "selftest: $vxedit is not built" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vxedit-selftest.XXXXXX")
xvfb_pid='' wm_pid=''
stop_servers() {
  local pid
  for pid in $wm_pid $xvfb_pid; do
    if kill -0 "$pid" 2>/dev/null; then
      kill -TERM "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  wm_pid='' xvfb_pid=''
}
trap 'stop_servers; rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A display number no other server holds: other builds' tests and people's
# own servers run on this machine too, and reaching another server would
# type into its windows. A server that lost the race for a number ends at
# once; then the next number is tried.
display=''
n=$((400 + $$ % 500))
for _ in $(seq 1 50); do
  n=$((n + 1))
  [ "$n" -ge 999 ] && n=400
  if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then continue; fi
  Xvfb ":$n" -nolisten tcp -screen 0 1920x1200x24 >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  up=0
  for _ in $(seq 1 1200); do
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then break; fi
    if DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1; then up=1; break; fi
    sleep 0.05
  done
  if [ "$up" = 1 ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    display=":$n"
    break
  fi
  stop_servers
done
if [ -z "$display" ]; then
  echo "selftest: no X server could be started (see $work/xvfb.log)" >&2
  cat "$work/xvfb.log" >&2 || true
  exit 1
fi
export DISPLAY=$display

# A window shown while the window manager is still taking over the screen
# may never be mapped: wait until it answers for its desktops. Both waits
# allow about a minute, as a loaded machine may take that long to start them.
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
managed=0
for _ in $(seq 1 1200); do
  if xdotool get_desktop >/dev/null 2>&1; then managed=1; break; fi
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.05
done
if [ "$managed" != 1 ]; then
  echo "selftest: openbox did not come up on $display" >&2
  exit 1
fi

mkdir -p "$work/config"
echo "selftest: $vxedit --selftest on $display"
start=$(date +%s)
set +e
env -u WAYLAND_DISPLAY -u VX_VIRTUAL SDL_VIDEO_DRIVER=x11 XDG_CONFIG_HOME="$work/config" \
  timeout --kill-after=30 "$limit" "$vxedit" --selftest 2>"$work/stderr.log" | tee "$work/out.log"
code=${PIPESTATUS[0]}
set -e
echo "selftest: ended with $code after $(($(date +%s) - start)) s"

summary=$(tail -n 1 "$work/out.log")
if [ "$code" = 124 ] || [ "$code" = 137 ]; then
  echo "selftest: the run did not end within $limit s" >&2
  tail -n 40 "$work/stderr.log" >&2 || true
  exit 1
fi
if [[ ! $summary =~ ^vxEdit\ \[[a-z]+\]\ selftest:\ ([0-9]+)\ passed,\ ([0-9]+)\ failed$ ]]; then
  echo "selftest: the run did not end with its summary line (exit $code)" >&2
  tail -n 40 "$work/stderr.log" >&2 || true
  exit 1
fi
passed=${BASH_REMATCH[1]} failed=${BASH_REMATCH[2]}
expected=$((failed > 255 ? 255 : failed))
if [ "$code" != "$expected" ]; then
  echo "selftest: exit code $code, but $failed checks failed" >&2
  exit 1
fi
if [ "$passed" = 0 ] || [ "$failed" != 0 ]; then
  echo "selftest: $failed of $((passed + failed)) checks failed" >&2
  exit 1
fi
