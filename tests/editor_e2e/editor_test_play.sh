#!/usr/bin/env bash
# A collection made through the editor's windows is played with the game's
# TEST command line: the game starts on the stage asked for, drawn with the
# collection's own chip image (solid red chips on stage 2 only).
# Usage: editor_test_play.sh <hobunz> <hz_editor_widget_tests>
source "$(dirname "$0")/../e2e/lib.sh"
WIDGET_TESTS=$2

make_game_folder
HZ_E2E_OUT="$GAME_DIR" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$GAME_DIR" \
    "$WIDGET_TESTS" buildCollectionForTheGame >/dev/null 2>&1 || fail "the editor did not build the collection"
[[ -s "$GAME_DIR/e2e stages.hzs" ]] || fail "no collection written"
start_x

# The share of pure red pixels in a 320 x 240 24-bit screenshot.
red_pixels() {
    tail -c $((960 * 240)) "$1" | od -v -An -tu1 -w3 | awk '$1 == 16 && $2 == 16 && $3 == 224 { n++ } END { print n + 0 }'
}

shot_of_stage() {
    start_game TEST "e2e stages" "$1"
    find_window >/dev/null
    sleep 1.5
    xdotool key c
    wait_for_file "$GAME_DIR/$2"
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=
}

shot_of_stage 1 000.bmp
shot_of_stage 0 001.bmp
red=$(red_pixels "$GAME_DIR/000.bmp")
(( red > 320 * 20 )) || fail "stage 2 does not show its red ground ($red red pixels)"
red=$(red_pixels "$GAME_DIR/001.bmp")
(( red < 320 )) || fail "stage 1 shows red chips it does not have ($red red pixels)"
echo "passed"
