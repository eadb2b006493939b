#!/usr/bin/env bash
# A player opens the configuration tool beside the game, switches the music
# to the built-in tunes and moves the screenshot key from C to F, saves, and
# starts the game: C no longer saves a screenshot, F does, and the game keeps
# both settings when it writes the file back.
source "$(dirname "$0")/lib.sh"

TOOL_PROGRAM="$(dirname "$GAME_PROGRAM")/hzConfig"
if [[ ! -x "$TOOL_PROGRAM" ]]; then
    echo "skipped: hzConfig is not built"
    exit $E2E_SKIP
fi
TOOL_TITLE="ほぶんさん設定"
TOOL_PID=
stop_tool() { [[ -n "$TOOL_PID" ]] && kill "$TOOL_PID" 2>/dev/null || true; }
trap 'stop_tool; cleanup' EXIT

# Clicks at a point of the tool's window (its layout is fixed at 560 x 440).
click() {
    xdotool mousemove --window "$tool" "$1" "$2" click 1
    sleep 0.3
}

make_game_folder
cp "$TOOL_PROGRAM" "$GAME_DIR/hzConfig"
write_settings "BACKGROUND 2" "BGM 0"
start_x
mkdir -m 700 "$GAME_DIR/.runtime"
(cd "$GAME_DIR" && XDG_RUNTIME_DIR="$GAME_DIR/.runtime" QT_QPA_PLATFORM=xcb exec ./hzConfig) &
TOOL_PID=$!
tool=$(wait_window "$TOOL_TITLE")
# Without a window manager the focus change may never be reported.
timeout 10 xdotool windowfocus --sync "$tool" || xdotool windowfocus "$tool"
sleep 0.5

# 全般: the BGM list, one item down to "BGM:標準".
click 350 50
xdotool key Down Return
sleep 0.3
# キー操作設定: "ゲーム画面保存", then F in the key box.
click 55 46
click 200 198
click 350 320 # the key box
xdotool key f
sleep 0.3
import -window "$tool" "$GAME_DIR/tool_keys.png"
click 75 350 # 設定保存
[[ $(setting BGM) == 1 ]] || fail "the tool saved BGM $(setting BGM)"
[[ $(setting KEY_CAPTURE) == 70 ]] || fail "the tool saved KEY_CAPTURE $(setting KEY_CAPTURE)"
click 75 406 # キャンセル
for _ in $(seq 100); do kill -0 "$TOOL_PID" 2>/dev/null || break; sleep 0.05; done
kill -0 "$TOOL_PID" 2>/dev/null && fail "the tool did not close"
TOOL_PID=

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
