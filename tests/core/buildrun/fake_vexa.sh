#!/bin/sh
# A stand-in for the vexa compiler: records its arguments, one per line, in
# $FAKE_VEXA_LOG and behaves as $FAKE_VEXA_MODE asks, after $FAKE_VEXA_DELAY
# seconds when that is set.
for a in "$@"; do printf '%s\n' "$a"; done >> "$FAKE_VEXA_LOG"
echo "--" >> "$FAKE_VEXA_LOG"
diag=""
prev=""
for a in "$@"; do
  [ "$prev" = "--diagnostics-file" ] && diag="$a"
  prev="$a"
done
[ "$1" = "clean" ] && { echo "cleaned"; exit 0; }
# A build that takes this long (seconds), for what is done while it runs.
[ -n "${FAKE_VEXA_DELAY:-}" ] && sleep "$FAKE_VEXA_DELAY"
# A build that ends only once this file exists (a minute at most), for
# what is done while it runs.
if [ -n "${FAKE_VEXA_WAIT_FOR:-}" ]; then
  n=0
  while [ ! -e "$FAKE_VEXA_WAIT_FOR" ] && [ $n -lt 1200 ]; do sleep 0.05; n=$((n + 1)); done
fi
case "$FAKE_VEXA_MODE" in
  ok)
    echo '{"event":"plan","units":2}'
    echo 'compiling'
    echo '{"event":"unit","unit":"main"}'
    echo '{"event":"unit","unit":"lib"}'
    head -c 1536 /dev/zero > "$FAKE_VEXA_OUT"
    echo "{\"event\":\"artifact\",\"path\":\"$FAKE_VEXA_OUT\"}"
    printf 'vexa-diagnostics\t1\nend\t0\t0\t0\n' > "$diag"
    exit 0 ;;
  error)
    printf 'vexa-diagnostics\t1\nwarning\tVXA0002\t%s\t2\t1\t2\t4\tunused\nerror\tVXA0001\t%s\t5\t1\t5\t9\tno such name\nend\t1\t1\t1\n' "$FAKE_VEXA_SRC" "$FAKE_VEXA_SRC" > "$diag"
    exit 1 ;;
  unordered)
    # Two errors, the later line first; the one on line 3 sits at its end (column 7 of "print(").
    printf 'vexa-diagnostics\t1\nerror\tVXA0001\t%s\t5\t1\t5\t9\tno such name\nerror\tVXA0100\t%s\t3\t7\t0\t0\texpected an expression\nend\t2\t0\t1\n' "$FAKE_VEXA_SRC" "$FAKE_VEXA_SRC" > "$diag"
    exit 1 ;;
  program)
    # A real program: the source's first line is what it prints.
    src=""
    [ "$1" = "build" ] && src="$2"
    out="${src%.*}"
    { echo '#!/bin/sh'; printf 'echo "%s"\n' "$(head -n 1 "$src")"; } > "$out"
    chmod +x "$out"
    echo "{\"event\":\"artifact\",\"path\":\"$out\"}"
    printf 'vexa-diagnostics\t1\nend\t0\t0\t0\n' > "$diag"
    exit 0 ;;
  cprogram)
    # The source is C: built with debug information for the debugger's tests.
    src="$2"
    out="${src%.*}"
    clang-19 -g -O0 -x c -o "$out" "$src" || exit 1
    echo "{\"event\":\"artifact\",\"path\":\"$out\"}"
    printf 'vexa-diagnostics\t1\nend\t0\t0\t0\n' > "$diag"
    exit 0 ;;
  exit3)
    echo 'crashed'
    exit 3 ;;
esac
