#!/bin/sh
# A stand-in terminal: runs the command it is given ("-e" script) without a
# window, its output into $FAKE_TERMINAL_OUT.
[ "$1" = "-e" ] && shift
"$@" < /dev/null > "$FAKE_TERMINAL_OUT.part" 2>&1
mv "$FAKE_TERMINAL_OUT.part" "$FAKE_TERMINAL_OUT"
