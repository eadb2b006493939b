#!/usr/bin/env bash
# Records planted in the settings file without a checksum are reset at the
# next run; the settings around them survive.
source "$(dirname "$0")/lib.sh"

make_game_folder
write_settings "FULLSCREEN 0" "ZOOM 1" "BANANA 500" "KEY_FPS 71"
start_x
start_game
find_window >/dev/null
sleep 0.3
xdotool key Escape
wait_game_end || fail "exit code $?"

[[ -z $(setting BANANA) ]] || fail "BANANA kept without a checksum: $(setting BANANA)"
[[ $(setting ZOOM) == 1 && $(setting KEY_FPS) == 71 ]] || fail "settings lost"
[[ $(setting CHECKSUM) == $(expected_checksum) ]] || fail "CHECKSUM $(setting CHECKSUM), expected $(expected_checksum)"
echo "passed"
