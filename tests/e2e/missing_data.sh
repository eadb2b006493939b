#!/usr/bin/env bash
# Without resource/main.gif the game asks for its folder; with no folder
# chooser on the system that ends like a cancel: exit 0, no settings file.
source "$(dirname "$0")/lib.sh"

make_game_folder
rm "$GAME_DIR/resource/main.gif"
start_x
# No chooser can be found on this PATH.
(cd "$GAME_DIR" && PATH=/nonexistent SDL_AUDIODRIVER=dummy exec ./hobunz) &
GAME_PID=$!
# The question box is answered with OK when the system can show it; where it
# cannot, the game already ended as after a cancel.
for _ in $(seq 100); do
    box=$(windows_named "エラー")
    [[ -n "$box" ]] || ! kill -0 "$GAME_PID" 2>/dev/null && break
    sleep 0.05
done
if [[ -n "$box" ]]; then
    focus_window "$box"
    xdotool key Return
fi
wait_game_end || fail "exit code $?"
[[ ! -e "$GAME_DIR/hobunz.ini" ]] || fail "settings written"
[[ -z $(windows_named "$TITLE") ]] || fail "a game window was opened"
echo "passed"
