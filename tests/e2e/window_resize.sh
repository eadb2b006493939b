#!/usr/bin/env bash
# The window as a desktop sees it: a main window (not transient for the
# root), with the game's icon and a resizable frame. Sized to 960 x 720 by
# the player it shows the picture three times enlarged; the next start
# opens at that size (ZOOM 2 in the settings file).
source "$(dirname "$0")/lib.sh"

make_game_folder
/usr/bin/convert -size 64x64 xc:'#c08040' "$GAME_DIR/resource/icon.gif"
write_settings "BACKGROUND 2"
start_x

# The colour at a point of the screen, as RRGGBB.
screen_pixel() {
    import -window root "$GAME_DIR/screen.png"
    convert "$GAME_DIR/screen.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6
}

start_game
id=$(find_window)
properties=$(xprop -id "$id")
[[ $properties != *WM_TRANSIENT_FOR* ]] || fail "the window is transient for another"
[[ $properties == *"_NET_WM_ICON(CARDINAL)"*"64 x 64"* ]] || fail "no 64 x 64 icon"
[[ $(xprop -id "$id" WM_NORMAL_HINTS) != *"maximum size"* ]] || fail "the size hints forbid resizing"

xdotool windowmove --sync "$id" 0 0
sleep 0.3
# The navigation bar spans the bottom 16 rows of the picture.
[[ $(screen_pixel 4 225) == 4060A0 ]] || fail "no bar at the bottom of the 320 x 240 picture"
xdotool windowsize --sync "$id" 960 720
sleep 0.5
[[ $(screen_pixel 12 675) == 4060A0 ]] || fail "the picture did not grow three times"
[[ $(screen_pixel 12 669) != 4060A0 ]] || fail "the bar is taller than three times its rows"
focus_window "$id"
xdotool key Escape
wait_game_end || fail "exit code $?"
[[ $(setting ZOOM) == 2 ]] || fail "ZOOM is $(setting ZOOM), not 2"

start_game
id=$(find_window)
# The window appears at 320 x 240 and takes its size once the game starts.
for _ in $(seq 100); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [[ $WIDTH == 960 && $HEIGHT == 720 ]] && break
    sleep 0.1
done
[[ $WIDTH == 960 && $HEIGHT == 720 ]] || fail "the next start opened at ${WIDTH} x ${HEIGHT}"
xdotool key Escape
wait_game_end || fail "exit code $?"
echo "passed"
