#!/usr/bin/env bash
# The Windows game writes videos through its own FFmpeg: a shipped replay
# rendered to FFV1 gives the same file, byte for byte, as the Linux game's.
source "$(dirname "$0")/lib.sh"

[[ -x $NATIVE_GAME/hobunz ]] || fail "no Linux game folder: run scripts/build release first"
linux=$SCRATCH/linux
cp -r "$NATIVE_GAME" "$linux"
windows=$(copy_game_folder video)
for folder in "$linux" "$windows"; do
    printf '%s\r\n' "BACKGROUND 2" "BGM 0" > "$folder/hobunz.ini"
done

(cd "$linux" && ./hobunz --render-video 000.hzr demo.avi --codec ffv1) >"$SCRATCH/linux.log" 2>&1 ||
    fail "the Linux game wrote no video: $(tail -n3 "$SCRATCH/linux.log")"
run_exe "$windows/hobunz.exe" 600 --render-video 000.hzr demo.avi --codec ffv1
((RUN_CODE == 0)) || fail "the Windows game ended with $RUN_CODE: $(tail -n3 "$RUN_STDERR")"
[[ -s $windows/demo.avi ]] || fail "the Windows game wrote no video"
cmp "$linux/demo.avi" "$windows/demo.avi" || fail "the two videos differ"
echo "passed: $(tail -n1 "$RUN_STDOUT")"
