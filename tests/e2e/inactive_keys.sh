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

# Starts the game with KEY_EXIT on a code, puts the other window in front and
# holds the X key there.
hold_exit_elsewhere() {
    local background=$1 code=$2 key=$3
    write_settings "BACKGROUND $background" "KEY_EXIT $code"
    start_game
    find_window >/dev/null
    sleep 0.5
    focus_window "$other"
    sleep 0.3
    xdotool keydown "$key"
    sleep 0.5
    xdotool keyup "$key"
    sleep 0.3
}

hold_exit_elsewhere 1 27 Escape
kill -0 "$GAME_PID" || fail "BACKGROUND 1 read a key while inactive"
kill "$GAME_PID"
wait_game_end || true

# Keys whose first key symbol is not the one that names them (the keypad
# with NumLock off) or that have no character: Num_Lock last, as it toggles.
for pair in "27 Escape" "97 KP_End" "104 KP_Up" "110 KP_Delete" "91 Super_L" "92 Super_R" "93 Menu" \
            "19 Pause" "145 Scroll_Lock" "144 Num_Lock"; do
    echo "holding $pair"
    hold_exit_elsewhere 2 $pair
    wait_game_end || fail "exit code $? for $pair"
done
echo "passed"
