#!/usr/bin/env bash
# Stresses the game's file limits with the real program, headless: a 255 x 255
# stage full of every object, a collection of 100 stages, a 60-minute replay,
# a settings file of 10 000 progress lines, and 1 000 replays in the folder.
# Each is loaded, played, listed or saved; the figures are printed against
# the frame budget (25 ms at the standard tempo of 40 frames per second),
# and what must not be lost is checked (a FAIL line and exit status 1).
# Usage: bench/stress_limits.sh [game folder]   (default build/game)
set -euo pipefail
here=$(dirname "$0")
game_dir=$(realpath "${1:-$here/../build/game}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$game_dir/hobunz" "$work/"
cp -r "$game_dir/resource" "$work/"
python3 "$here/stress_files.py" "$work"
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# settings lines..., then the frame count, then the game's arguments
play() {
    local frames=$1
    shift
    (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HZ_EXIT_AFTER_FRAMES=$frames ./hobunz "$@") 2>&1
}
settings() { printf '%s\r\n' "$@" > "$work/hobunz.ini"; }
unlocked() { settings "FPS 1000" "TIMEMASTER 1" "$@" "CHECKSUM 1"; }

echo "== 255 x 255 stage full of every object: played at tempo 1000, 2000 frames; budget 25 ms a frame"
unlocked
play 2000 TEST '"big"' 0
echo "== the same at tempo 40, 200 frames; goal: mean frame interval 25.0 ms"
settings
play 200 TEST '"big"' 0

echo "== collection of 100 stages: its last stage played at tempo 1000, 2000 frames"
unlocked
play 2000 TEST '"c100"' 99

echo "== 60-minute replay (144 000 frames): --verify-replay; goal: well under a minute"
start=$(now_ms)
verdict=$(cd "$work" && ./hobunz --verify-replay hour.hzr)
echo "$verdict"
echo "verify took $(($(now_ms) - start)) ms"
[[ $verdict == *'"frames": 144000'* ]] || fail "the hour-long replay was not played to its end"

echo "== hobunz.ini of 10 000 progress lines: title at tempo 1000, 1000 frames, then written back"
cp "$work/progress.ini" "$work/hobunz.ini"
start=$(now_ms)
play 1000
echo "start, 1000 frames, exit and write took $(($(now_ms) - start)) ms"
if ! diff <(grep '^PROGRESS' "$work/progress.ini" | sort) <(grep '^PROGRESS' "$work/hobunz.ini" | sort) >/dev/null; then
    fail "progress lines were lost or changed on writing"
fi
echo "progress lines written back: $(grep -c '^PROGRESS' "$work/hobunz.ini")"
grep -q '^TIMEMASTER 1' "$work/hobunz.ini" || fail "the records were reset: the checksum did not match"

mv "$work"/replays/*.hzr "$work/"
echo "== 1000 replays in the folder: the title demo lists them at every pick; tempo 1000, 3000 frames"
unlocked
play 3000

echo "== saving with 1000 replays kept (RECORDNUMBER 1000, RECORDMISS 100): a stage that kills at once"
touch -d '2001-01-01' "$work/417.hzr"
before=$(md5sum "$work"/[0-9][0-9][0-9].hzr | sort -k2)
unlocked "RECORDMISS 100" "RECORDNUMBER 1000"
play 400 TEST '"deadly"' 0
after=$(md5sum "$work"/[0-9][0-9][0-9].hzr | sort -k2)
replaced=$(diff <(echo "$before") <(echo "$after") | sed -n 's|^> .*/||p' || true)
echo "replay files: $(ls "$work"/[0-9][0-9][0-9].hzr | wc -l), replaced: ${replaced:-none}"
[[ $replaced == 417.hzr ]] || fail "the miss did not replace just the oldest replay (417)"
verdict=$(cd "$work" && ./hobunz --verify-replay 417.hzr) || fail "the saved replay does not verify"
echo "saved replay: $verdict"
exit $failed
