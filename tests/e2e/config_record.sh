#!/usr/bin/env bash
# A player presses "録画" in the configuration tool on a desktop without file
# dialogs: the game records the replay into the next numbered AVI and, when
# the video is complete, names it in its title bar (the player never sees
# the standard error of a game the tool started). "録画" again while the
# game runs says so instead of starting a copy that would end at once.
source "$(dirname "$0")/lib.sh"

TOOL_PROGRAM="$(dirname "$GAME_PROGRAM")/hzConfig"
shipped=$(dirname "$GAME_PROGRAM")/003.hzr
[[ -x "$TOOL_PROGRAM" ]] || { echo "skipped: hzConfig is not built"; exit $E2E_SKIP; }
[[ -f $shipped ]] || { echo "skipped: no shipped replay"; exit $E2E_SKIP; }
command -v ffprobe >/dev/null || { echo "skipped: ffprobe is not installed"; exit $E2E_SKIP; }
TOOL_TITLE="ほぶんさん設定"
TOOL_PID=
stop_tool() { [[ -n "$TOOL_PID" ]] && kill "$TOOL_PID" 2>/dev/null || true; }
trap 'stop_tool; cleanup' EXIT

make_game_folder
cp "$TOOL_PROGRAM" "$GAME_DIR/hzConfig"
# A name with a space and an upper-case extension, as a copied file may have.
cp "$shipped" "$GAME_DIR/Demo Clip.HZR"
# The tempo secret at full speed: the video still has 40 frames a second.
write_settings "BACKGROUND 2" "BGM 0" "TIMEMASTER 1" "FPS 1000"
start_x
mkdir -m 700 "$GAME_DIR/.runtime"
mkdir "$GAME_DIR/empty-path" # no zenity, no kdialog
(cd "$GAME_DIR" && PATH="$GAME_DIR/empty-path" XDG_RUNTIME_DIR="$GAME_DIR/.runtime" SDL_AUDIODRIVER=dummy \
    QT_QPA_PLATFORM=xcb exec ./hzConfig) &
TOOL_PID=$!
tool=$(wait_window "$TOOL_TITLE")
focus_window "$tool"
sleep 0.5

# By keyboard: the category list has the focus; リプレイデータ is the fourth
# line, its replay list the next stop, then 再生 and 録画.
xdotool key --delay 150 Home Down Down Down Tab Home Tab Tab space

note="ほぶんさん - 録画しました：$GAME_DIR/000.avi"
game=$(wait_window "ほぶんさん")
import -window root "$GAME_DIR/recording.png"
told=$(wait_window "$note")
[[ -n "$told" ]] || fail "the game did not name the video"
import -window root "$GAME_DIR/told.png"

# Again while the game runs (the focus is still on 録画): the tool says so.
focus_window "$tool"
sleep 0.3
xdotool key space
box=
for _ in $(seq 100); do
    box=$(windows_named "$TOOL_TITLE" | grep -vx "$tool" || true)
    [[ -n "$box" ]] && break
    sleep 0.05
done
[[ -n "$box" ]] || fail "no message that the game already runs"
import -window root "$GAME_DIR/already.png"
xdotool key Return
sleep 0.3
[[ $(pgrep -c -f "^$GAME_DIR/hobunz" || true) == 1 ]] || fail "not one game running"

focus_window "$told"
xdotool key Escape
for _ in $(seq 100); do windows_named "$note" | grep -q . || break; sleep 0.05; done

probe=$(ffprobe -v error -count_frames -select_streams v:0 \
    -show_entries stream=codec_name,width,height,r_frame_rate,nb_read_frames -of default=noprint_wrappers=1 \
    "$GAME_DIR/000.avi")
for expected in codec_name=ffv1 width=320 height=240 r_frame_rate=40/1 nb_read_frames=$((40 + 450 + 79)); do
    grep -qx "$expected" <<<"$probe" || fail "ffprobe: $expected missing in: $probe"
done
echo "ok: the player was told $GAME_DIR/000.avi"
