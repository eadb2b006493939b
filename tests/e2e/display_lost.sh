#!/usr/bin/env bash
# The X server goes away under a running game (a closed session, a dropped
# forwarded display): the game ends with a message, not a crash.
source "$(dirname "$0")/lib.sh"

# The shipped folder, so that the title's demo runs with a world of its own.
cp -r "$(dirname "$GAME_PROGRAM")/." "$GAME_DIR/"
start_x
start_game
find_window >/dev/null
sleep 3
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=
code=0
wait_game_end || code=$?
(( code < 128 )) || fail "the game died of signal $((code - 128)) when the display went away"
(( code != 0 )) || fail "the game reported success without its display"
echo "passed (exit code $code)"
