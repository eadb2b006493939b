#!/usr/bin/env bash
# --verify-replay on every shipped demo replay and on every stage's proof
# replay (the key files the stage tests play) gives the same JSON line on
# Windows as on Linux, field for field: the world steps identically.
source "$(dirname "$0")/lib.sh"
[[ -x $NATIVE_GAME/hobunz ]] || fail "no Linux game folder: run scripts/build release first"
proofs=$(dirname "$NATIVE_GAME")/stage-proofs

game=$(copy_game_folder)
count=0
for replay in "$NATIVE_GAME"/[0-9][0-9][0-9].hzr "$proofs"/*.hzr; do
    [[ -f $replay ]] || continue
    count=$((count + 1))
    name=$(basename "$replay")
    linux=$("$NATIVE_GAME/hobunz" --verify-replay "$replay") || fail "$name: the Linux game failed"
    cp "$replay" "$game/verify.hzr"
    run_exe "$game/hobunz.exe" 120 --verify-replay verify.hzr
    ((RUN_CODE == 0)) || fail "$name: the Windows game ended with $RUN_CODE: $(cat "$RUN_STDERR")"
    windows=$(cat "$RUN_STDOUT")
    if [[ $windows != "$linux" ]]; then
        diff <(tr ',' '\n' <<<"$linux") <(tr ',' '\n' <<<"$windows") || true
        fail "$name: the verdicts differ"
    fi
    echo "$name: $windows"
done
((count >= 20)) || fail "expected the demo replays and the stages' replays, found $count files"
echo "passed"
