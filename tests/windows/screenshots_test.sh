#!/usr/bin/env bash
# The Windows game draws the same pixels as the Linux game: the title (no
# demo behind it) and a stage shown by a shipped replay, each saved at the
# same frame by both builds, give byte-identical screenshots.
# Usage: screenshots_test.sh WINDOWS_GAME_FOLDER LINUX_GAME_FOLDER
source "$(dirname "$0")/platform_lib.sh"

# Text is drawn from the font file the game folder carries; the Linux game
# finds it through fontconfig. Only the same file can give the same pixels.
linux_font=$(fc-match -f '%{file}' IPAGothic)
cmp "$WIN_GAME/fonts/ipag.ttf" "$linux_font" ||
    fail "the game folder's fonts/ipag.ttf is not the $linux_font the Linux game draws with"

start_x
start_wine
export HZ_CAPTURE_AT_EXIT=1

# $1 a name for the case, $2 the frame, the rest the command line.
compare_frame() {
    local name=$1 frames=$2
    shift 2
    local linux windows
    linux=$(copy_game "$LINUX_GAME" "linux-$name" with-replays)
    windows=$(copy_game "$WIN_GAME" "windows-$name" with-replays)
    if [[ $name == title ]]; then
        rm -f "$linux"/*.hzr "$windows"/*.hzr
    fi
    write_settings "$linux" "BACKGROUND 2" "BGM 0"
    write_settings "$windows" "BACKGROUND 2" "BGM 0"
    HZ_EXIT_AFTER_FRAMES=$frames run_linux "$linux" "$@" || fail "$name: the Linux game failed ($(tail -n3 "$linux/run.log"))"
    HZ_EXIT_AFTER_FRAMES=$frames run_windows "$windows" "$@" || fail "$name: the Windows game failed ($(tail -n3 "$windows/run.log"))"
    [[ -s $linux/000.bmp ]] || fail "$name: the Linux game saved no screenshot"
    [[ -s $windows/000.bmp ]] || fail "$name: the Windows game saved no screenshot"
    cmp "$linux/000.bmp" "$windows/000.bmp" || fail "$name: the screenshots differ at frame $frames"
    echo "$name: frame $frames identical"
}

compare_frame title 90
compare_frame stage 240 REPLAY 000
echo "passed"
