#!/usr/bin/env bash
# A player test-plays a one-stage collection to a clear with the arrow key,
# saves the replay with KEY_RECORD and leaves; the replay then plays in the
# replay scene (the picture changes, Escape leaves) and --verify-replay
# reports the clear.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play/stage.sh"

make_game_folder
# R saves the replay; up to five numbered replays are kept.
write_settings "BACKGROUND 2" "KEY_RECORD 82" "RECORDNUMBER 5"
hz_write_collection "$GAME_DIR/tiny.hzs" tiny \
    "##########" "#........#" "#........#" "#........#" "#........#" "#PB......#" "##########"
start_x

start_game TEST tiny 0
find_window >/dev/null
sleep 1.5 # the stage title holds the world for one second
xdotool keydown Right
sleep 2 # about 36 frames of walking reach the banana; the clear ignores the rest
xdotool keyup Right
xdotool key r
wait_for_file "$GAME_DIR/000.hzr"
xdotool key Escape
wait_game_end || fail "test play exit code $?"

verdict=$("$GAME_DIR/hobunz" --verify-replay "$GAME_DIR/000.hzr") || fail "verify exit code $?"
echo "$verdict"
[[ $verdict == *'"result": "clear"'* && $verdict == *'"collected": 1, "total": 1'* ]] || fail "not a clear: $verdict"

start_game REPLAY 000
find_window >/dev/null
shots=()
for i in 1 2 3; do
    sleep 0.6
    import -window root "$GAME_DIR/shot$i.png"
    shots+=("$(md5sum < "$GAME_DIR/shot$i.png")")
done
[[ ${shots[0]} != "${shots[1]}" || ${shots[1]} != "${shots[2]}" ]] || fail "the replay picture does not change"
xdotool key Escape
wait_game_end || fail "replay exit code $?"
echo "passed"
