#!/usr/bin/env bash
# The Windows game draws the same pixels as the Linux game: the title (no
# demo behind it, since the demo's choice is random) and a stage shown by a
# shipped replay, each saved at the same frame by both builds, give
# byte-identical screenshots.
source "$(dirname "$0")/lib.sh"

# Text is drawn from the font file the game folder carries; the Linux game
# finds its font through fontconfig. Only the same file gives the same pixels.
linux_font=$(fc-match -f '%{file}' IPAGothic)
cmp "$WIN_GAME/resource/ipag.ttf" "$linux_font" ||
    fail "the game folder's resource/ipag.ttf is not the $linux_font the Linux game draws with"
[[ -x $NATIVE_GAME/hobunz ]] || fail "no Linux game folder: run scripts/build release first"

export HZ_CAPTURE_AT_EXIT=1

# A folder to play in, without screenshots or settings of an earlier run.
# The stage's replay gets a name with a space: Windows takes the command
# line as typed, where only a quoted name is a name, and Wine quotes an
# argument only when it has a space.
prepare() {
    local folder=$1 case=$2
    rm -f "$folder"/*.bmp
    if [[ $case == title ]]; then
        rm -f "$folder"/*.hzr
    else
        cp "$folder/000.hzr" "$folder/first demo.hzr"
    fi
    printf '%s\r\n' "BACKGROUND 2" "BGM 0" > "$folder/hobunz.ini"
}

# $1 names the case, $2 is the frame, the rest the command line.
compare_frame() {
    local case=$1 frames=$2
    shift 2
    local linux=$SCRATCH/linux-$case windows
    cp -r "$NATIVE_GAME" "$linux"
    windows=$(copy_game_folder "$case")
    prepare "$linux" "$case"
    prepare "$windows" "$case"
    (cd "$linux" && HZ_EXIT_AFTER_FRAMES=$frames timeout 120 ./hobunz "$@") >"$SCRATCH/linux-$case.log" 2>&1 ||
        fail "$case: the Linux game failed: $(tail -n3 "$SCRATCH/linux-$case.log")"
    HZ_EXIT_AFTER_FRAMES=$frames run_exe "$windows/hobunz.exe" 120 "$@"
    ((RUN_CODE == 0)) || fail "$case: the Windows game ended with $RUN_CODE: $(tail -n3 "$RUN_STDERR")"
    [[ -s $linux/000.bmp ]] || fail "$case: the Linux game saved no screenshot"
    [[ -s $windows/000.bmp ]] || fail "$case: the Windows game saved no screenshot"
    cmp "$linux/000.bmp" "$windows/000.bmp" || fail "$case: the screenshots of frame $frames differ"
    echo "$case: frame $frames identical"
}

compare_frame title 90
compare_frame stage 240 REPLAY "first demo"
echo "passed"
