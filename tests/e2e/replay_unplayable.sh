#!/usr/bin/env bash
# A damaged replay: the replay scene says it cannot play it and Enter goes
# to the title; --verify-replay exits with 2 and a message.
source "$(dirname "$0")/lib.sh"

make_game_folder
write_settings "BACKGROUND 2"
printf 'hobunzs1\xff\xff\xff\x7f\x10\x00\x00\x00broken' > "$GAME_DIR/bad.hzr"

code=0
message=$("$GAME_DIR/hobunz" --verify-replay "$GAME_DIR/bad.hzr" 2>&1 >/dev/null) || code=$?
[[ $code == 2 ]] || fail "verify exit code $code"
[[ -n $message ]] || fail "no message on stderr"

start_x
start_game REPLAY bad
find_window >/dev/null
sleep 0.5
import -window root "$GAME_DIR/message.png"
xdotool key Return
sleep 0.5
import -window root "$GAME_DIR/title.png"
[[ $(md5sum < "$GAME_DIR/message.png") != $(md5sum < "$GAME_DIR/title.png") ]] || fail "Enter did not leave the message"
kill -0 "$GAME_PID" || fail "the game ended"
xdotool key Escape
wait_game_end || fail "exit code $?"
echo "passed"
