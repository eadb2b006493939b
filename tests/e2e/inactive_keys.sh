#!/usr/bin/env bash
# The inactive-window rule with another program in front: with BACKGROUND 2
# the game reads the session's keyboard and a held Escape ends it; with
# BACKGROUND 1 the same key is not read and the game keeps running.
source "$(dirname "$0")/lib.sh"
command -v xclock >/dev/null || { echo "skipped: xclock is not installed"; exit $E2E_SKIP; }

make_game_folder
start_x
xclock -geometry 200x200+700+500 2>/dev/null &
OTHER_PID=$!
trap 'kill $OTHER_PID 2>/dev/null || true; cleanup' EXIT
other=$(for _ in $(seq 300); do xdotool search --onlyvisible --name xclock 2>/dev/null | head -n1 | grep . && break; sleep 0.1; done)
[[ -n $other ]] || fail "no other window"

# Starts the game, puts the other window in front and holds Escape there.
hold_escape_elsewhere() {
    write_settings "BACKGROUND $1"
    start_game
    find_window >/dev/null
    sleep 0.5
    xdotool windowfocus --sync "$other"
    sleep 0.3
    xdotool keydown Escape
    sleep 0.5
    xdotool keyup Escape
    sleep 0.3
}

hold_escape_elsewhere 1
kill -0 "$GAME_PID" || fail "BACKGROUND 1 read a key while inactive"
kill "$GAME_PID"
wait_game_end || true

hold_escape_elsewhere 2
wait_game_end || fail "exit code $?"
echo "passed"
