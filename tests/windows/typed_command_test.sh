#!/usr/bin/env bash
# A test play started as a Windows user types it, hobunz.exe TEST "my stages" 2,
# from a folder with Japanese characters in its name holding the collection,
# in a game folder whose own name has Japanese characters and a blank: the
# game opens stage 2 of that collection, as the Linux game does for the same
# request (the frame saved at the same moment is the same picture, and not
# the picture of stage 1).
source "$(dirname "$0")/lib.sh"
[[ -x $NATIVE_GAME/hobunz ]] || fail "no Linux game folder: run scripts/build release first"
export HZ_CAPTURE_AT_EXIT=1
frames=20

game=$(copy_game_folder "ほぶん テスト")
linux=$SCRATCH/linux
cp -r "$NATIVE_GAME" "$linux"
for folder in "$game" "$linux"; do
    mkdir "$folder/ステージ集"
    cp "$folder/0.hzs" "$folder/ステージ集/my stages.hzs"
    printf '%s\r\n' "BACKGROUND 2" "BGM 0" > "$folder/hobunz.ini"
done

# Wine hands the Windows program the command text with each argument that
# holds a blank in double quotes: exactly what the user typed.
(cd "$game/ステージ集" && HZ_EXIT_AFTER_FRAMES=$frames timeout -k 5 120 "$WINE" "$game/hobunz.exe" TEST "my stages" 2) \
    >"$SCRATCH/windows.log" 2>&1 || fail "the Windows game ended with $?: $(tail -n3 "$SCRATCH/windows.log")"
[[ -s $game/000.bmp ]] || fail "the Windows game saved no picture: did it open the collection?"

linux_frame() {
    rm -f "$linux/000.bmp"
    (cd "$linux/ステージ集" && HZ_EXIT_AFTER_FRAMES=$frames timeout 120 "$linux/hobunz" TEST "my stages" "$1") \
        >"$SCRATCH/linux.log" 2>&1 || fail "the Linux game failed: $(tail -n3 "$SCRATCH/linux.log")"
    [[ -s $linux/000.bmp ]] || fail "the Linux game saved no picture"
    mv "$linux/000.bmp" "$SCRATCH/linux-stage$1.bmp"
}
linux_frame 2
linux_frame 1
cmp -s "$SCRATCH/linux-stage1.bmp" "$SCRATCH/linux-stage2.bmp" && fail "stages 1 and 2 look alike at frame $frames"
cmp "$SCRATCH/linux-stage2.bmp" "$game/000.bmp" || fail "the Windows game does not show stage 2 of \"my stages\""
echo "passed"
