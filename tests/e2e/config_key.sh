#!/usr/bin/env bash
# A player uses the configuration tool on the game folder: switches the music
# to the built-in tunes and moves the screenshot key from C to F, saves, and
# starts the game: C no longer saves a screenshot, F does, and the game keeps
# both settings when it writes the file back.
source "$(dirname "$0")/lib.sh"

# The tool's part runs in its widget tests, driven through the windows' own
# lists and buttons rather than screen positions.
WIDGET_TESTS="$(dirname "$GAME_PROGRAM")/../tests/hz_config_widget_tests"
if [[ ! -x "$WIDGET_TESTS" ]]; then
    echo "skipped: hz_config_widget_tests is not built"
    exit $E2E_SKIP
fi

make_game_folder
write_settings "BACKGROUND 2" "BGM 0"
HZ_E2E_GAME_DIR="$GAME_DIR" "$WIDGET_TESTS" --gtest_filter='ForTheGame.*' >"$GAME_DIR/tool.log" 2>&1 \
    || fail "the tool did not save the choices: $(tail -5 "$GAME_DIR/tool.log")"
grep -q '\[  PASSED  \] 1 test' "$GAME_DIR/tool.log" || fail "the tool's steps did not run"
[[ $(setting BGM) == 1 ]] || fail "the tool saved BGM $(setting BGM)"
[[ $(setting KEY_CAPTURE) == 70 ]] || fail "the tool saved KEY_CAPTURE $(setting KEY_CAPTURE)"

start_x
start_game
find_window >/dev/null
sleep 0.5
xdotool key c
sleep 1
[[ -e "$GAME_DIR/000.bmp" ]] && fail "C still saves a screenshot"
xdotool key f
wait_for_file "$GAME_DIR/000.bmp"
xdotool key Escape
wait_game_end || true
[[ $(setting BGM) == 1 ]] || fail "the game wrote BGM $(setting BGM)"
[[ $(setting KEY_CAPTURE) == 70 ]] || fail "the game wrote KEY_CAPTURE $(setting KEY_CAPTURE)"
echo "ok"
