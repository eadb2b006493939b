#!/usr/bin/env bash
# RECORD on a desktop without file dialogs: the game plays the replay in a
# window, writes the next numbered AVI in its folder (and says so), and the
# settings it writes keep the window mode.
source "$(dirname "$0")/lib.sh"

shipped=$(dirname "$GAME_PROGRAM")/000.hzr
[[ -f $shipped ]] || { echo "skipped: no shipped replay"; exit $E2E_SKIP; }
command -v ffprobe >/dev/null || { echo "skipped: ffprobe is not installed"; exit $E2E_SKIP; }

make_game_folder
cp "$shipped" "$GAME_DIR/demo.hzr"
touch "$GAME_DIR/000.avi"
write_settings "FULLSCREEN 1" "BACKGROUND 2"
start_x
# No zenity or kdialog on this PATH.
mkdir "$GAME_DIR/empty-path"
PATH="$GAME_DIR/empty-path" start_game RECORD '"demo"' 2>"$GAME_DIR/stderr.txt"
find_window >/dev/null
sleep 3
xdotool key Escape
wait_game_end || fail "exit code $?"

video="$GAME_DIR/001.avi"
[[ -s $video ]] || fail "no 001.avi: $(ls "$GAME_DIR")"
grep -q "001.avi" "$GAME_DIR/stderr.txt" || fail "the name was not told: $(cat "$GAME_DIR/stderr.txt")"
probe=$(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,width,height,r_frame_rate,nb_frames \
    -of default=noprint_wrappers=1 "$video")
for expected in codec_name=ffv1 width=320 height=240 r_frame_rate=40/1; do
    grep -qx "$expected" <<<"$probe" || fail "ffprobe: $expected missing in: $probe"
done
frames=$(sed -n 's/^nb_frames=//p' <<<"$probe")
(( frames > 10 )) || fail "only $frames frames"
[[ "$(setting FULLSCREEN)" == "" || "$(setting FULLSCREEN)" == 0 ]] || fail "FULLSCREEN $(setting FULLSCREEN)"
[[ "$(setting VIDEOCODEC)" == ffv1 ]] || fail "the codec was not remembered"
echo "passed: $frames frames"
