#!/usr/bin/env bash
# Sets up, builds and runs every test. GUI tests use SDL's offscreen driver,
# so no display is needed, and checks the include rules of the layers
# (scripts/check_includes.py). After the unit tests, `vxedit --selftest`
# drives the real IDE on a private Xvfb with openbox (scripts/selftest.sh);
# VXEDIT_SELFTEST=0 skips it. Then (during the self-test, where the machine
# has cores to spare) builds the compiler's, the runtime's, the
# PDF writer's and report engine's and the settings and TOML tests again with
# the address and undefined-behaviour sanitizers in a second folder
# (build-asan), runs them and replays every fuzz corpus once;
# VXEDIT_SANITIZE=0 skips that. The designers' tests (form designer,
# surface, generators, themes, languages, resources) and the glyph-font
# tests run there too.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Each phase ends with a line of its wall time and its processor time (user
# and system of everything it ran), which is what a machine with fewer cores
# would have to spend on it.
phase() {
  local name=$1; shift
  local TIMEFORMAT="phase $name: %0R s wall, %U s user + %S s system"
  time "$@"
}
phase build bash "$here/scripts/build.sh"
# The build ran the bootstrap, so every program a test needs is installed:
# a test that finds one missing fails instead of passing as skipped.
export VXEDIT_TOOLS_INSTALLED=1
build=${VXEDIT_BUILD_DIR:-$here/build}
phase includes python3 "$here/scripts/check_includes.py"
phase unit-tests ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
asan=${VXEDIT_ASAN_BUILD_DIR:-$here/build-asan}
# "$@" goes before the build command: how to run it.
build_asan() {
  "$@" env VXEDIT_BUILD_DIR="$asan" VXEDIT_CMAKE_ARGS="-DVX_SANITIZE=ON -DVX_FUZZ=ON" \
    VXEDIT_TARGETS="compiler_tests runtime_tests asan_report_tests asan_settings_tests asan_design_tests fuzz" \
    bash "$here/scripts/build.sh"
}
# Sanitized frames are several times larger, so the deep-nesting tests get
# the stack room an unsanitized run has; the tests of exhausted memory ask
# for impossible sizes and expect a failed allocation, not a report.
# The leak checker's own tracking of dynamically loaded libraries' thread
# storage (libclang's, for the C header import) misreads glibc's entries
# in some runs and crashes at exit ("Tracer caught signal 11" after a
# "DTLS" line), whether the test leaked or not, depending only on how the
# environment lays the process out; without that tracking the storage is
# still reached through the thread's own, and leaks are still found.
run_sanitized_tests() (
  ulimit -s 1048576 2>/dev/null || ulimit -s unlimited 2>/dev/null || true
  export ASAN_OPTIONS=allocator_may_return_null=1:intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}
  # These suites draw offscreen only. Run from a desktop's terminal without
  # a session bus, the display in the environment has SDL's start make
  # libdbus look for a bus through the X server, and what libdbus keeps of
  # that reads as a leak in every test that starts the toolkit.
  unset DISPLAY WAYLAND_DISPLAY
  # The runtime's window tests are left out: the runtime loads SDL3 at run
  # time and SDL loads and unloads its own drivers, so what those keep
  # until exit shows as leaks from an unloaded module, which no suppression
  # can name.
  ctest --test-dir "$asan" --output-on-failure -j"$(nproc)" \
    -L '^(compiler_tests|runtime_tests|asan_report_tests|asan_settings_tests|asan_design_tests|fuzz)$' \
    -E '^(Graphics|WindowInput|Scenes/GraphicsScene)\.' "$@"
)
# The self-test drives one IDE window and mostly waits on it (some 30 s of
# processor time in a run of 150 s), so the sanitizer build compiles
# meanwhile, at the lowest priority, which leaves the self-test a processor
# whenever it wants one: on all but two cores where there are six or more,
# and on all of them on a smaller machine, which would otherwise leave its
# cores idle through the self-test. The build's output is shown when it has
# ended.
asan_pid=''
if [ "${VXEDIT_SANITIZE:-1}" != 0 ] && [ "${VXEDIT_SELFTEST:-1}" != 0 ]; then
  asan_jobs=$(nproc)
  [ "$asan_jobs" -ge 6 ] && asan_jobs=$((asan_jobs - 2))
  asan_log=$(mktemp "${TMPDIR:-/tmp}/vxedit-asan-build.XXXXXX")
  # In a process group of its own, so a failed self-test, which ends this
  # script, ends the whole build with it.
  build_asan setsid nice -n 19 env CMAKE_BUILD_PARALLEL_LEVEL="$asan_jobs" >"$asan_log" 2>&1 &
  asan_pid=$!
  trap 'kill -- -"$asan_pid" 2>/dev/null || true' EXIT
fi
# Not while the unit tests run: both use the build's out/selftest folder.
if [ "${VXEDIT_SELFTEST:-1}" != 0 ]; then
  VXEDIT_BUILD_DIR=$build phase selftest bash "$here/scripts/selftest.sh"
fi
if [ "${VXEDIT_SANITIZE:-1}" != 0 ]; then
  if [ -n "$asan_pid" ]; then
    status=0
    phase sanitizer-build wait "$asan_pid" || status=$?
    trap - EXIT
    cat "$asan_log"; rm -f "$asan_log"
    [ "$status" = 0 ] || exit "$status"
  else
    phase sanitizer-build build_asan
  fi
  phase sanitizer-tests run_sanitized_tests "$@"
fi
