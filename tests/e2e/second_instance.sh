#!/usr/bin/env bash
# Starting the game again while it runs leaves the first copy alone: the
# second ends at once and there is still one game window.
source "$(dirname "$0")/lib.sh"

make_game_folder
start_x
start_game
find_window >/dev/null
first=$GAME_PID

start_game
wait_game_end || fail "the second copy ended with $?"
sleep 0.3
[[ $(windows_named "$TITLE" | wc -l) == 1 ]] || fail "not exactly one game window"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"

GAME_PID=$first
xdotool key Escape
wait_game_end || fail "exit code $?"
echo "passed"
