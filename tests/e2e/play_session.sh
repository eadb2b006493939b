#!/usr/bin/env bash
# A player starts the game, takes a screenshot, holds F for the frame-rate
# display while taking another, and leaves with Escape; the settings file is
# written back with the run counted.
source "$(dirname "$0")/lib.sh"

make_game_folder
# PLAYTIME 100 (3 bits) + SMILES 2 (1 bit): checksum 4.
write_settings "BACKGROUND 2" "VIEWTIME 3" "KEY_JUMP 88" "PLAYTIME 100" "SMILES 2" "CHECKSUM 4"
start_x
start_game
find_window >/dev/null

xdotool key c
wait_for_file "$GAME_DIR/000.bmp"
xdotool keydown f
sleep 0.3
xdotool key c
wait_for_file "$GAME_DIR/001.bmp"
xdotool keyup f
sleep 1
xdotool key Escape
wait_game_end || fail "exit code $?"

# 320 x 240, 24 bits per pixel, rows padded to 960 bytes.
header() { od -An -tu4 -j "$2" -N 4 "$GAME_DIR/$1" | tr -d ' '; }
for shot in 000.bmp 001.bmp; do
    [[ $(head -c2 "$GAME_DIR/$shot") == BM ]] || fail "$shot is not a BMP"
    [[ $(header $shot 18) == 320 && $(header $shot 22) == 240 ]] || fail "$shot is not 320 x 240"
    [[ $(od -An -tu2 -j 28 -N 2 "$GAME_DIR/$shot" | tr -d ' ') == 24 ]] || fail "$shot is not 24-bit"
    [[ $(stat -c %s "$GAME_DIR/$shot") == $((54 + 960 * 240)) ]] || fail "$shot has the wrong size"
done

# The overlay sits in the top left corner: the rows of the top 30 lines are
# stored last (bottom-up), so compare the file tails.
tail_bytes() { tail -c $((960 * 30)) "$GAME_DIR/$1" | od -v -An -tx1 | tr -d ' \n'; }
[[ $(tail_bytes 000.bmp) =~ ^0+$ ]] || fail "something drawn in the top left corner without F"
[[ $(tail_bytes 001.bmp) =~ [1-9a-f] ]] || fail "no frame-rate display while F was held"

[[ $(setting BACKGROUND) == 2 && $(setting VIEWTIME) == 3 && $(setting KEY_JUMP) == 88 ]] || fail "settings lost"
[[ $(setting SMILES) == 2 ]] || fail "a record with a right checksum was reset"
playtime=$(setting PLAYTIME)
(( playtime > 100 )) || fail "PLAYTIME did not grow: $playtime"
[[ $(setting CHECKSUM) == $(expected_checksum) ]] || fail "CHECKSUM $(setting CHECKSUM), expected $(expected_checksum)"
[[ $(tail -n1 "$GAME_DIR/hobunz.ini" | tr -d '\r') == CHECKSUM* ]] || fail "CHECKSUM is not the last line"
echo "passed"
