#!/usr/bin/env bash
# Times the play scene in the real game, headless: world, navigation bar and
# messages at tempo 1000 on an ordinary stage; and --verify-replay of a
# 10 000-frame replay.
# Usage: bench/play_rate.sh [game folder]   (default build/game)
set -euo pipefail
here=$(dirname "$0")
game_dir=$(realpath "${1:-$here/../build/game}")
source "$here/../tests/e2e/play/stage.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$game_dir/hobunz" "$work/"
cp -r "$game_dir/resource" "$work/"
hz_write_collection "$work/bench.hzs" bench "${HZ_TYPICAL_ROWS[@]}"
hz_write_replay "$work/bench.hzr" 10000 "${HZ_TYPICAL_ROWS[@]}"

echo "== play scene at tempo 1000 (FPS 1000, TIMEMASTER 1), VIEWTIME 3, 5000 frames; goal: at least 900 frames per second"
printf '%s\r\n' "FPS 1000" "TIMEMASTER 1" "VIEWTIME 3" "CHECKSUM 1" > "$work/hobunz.ini"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HZ_EXIT_AFTER_FRAMES=5000 ./hobunz TEST '"bench"' 0) 2>&1

echo "== the same with the default music (BGM 1), sound into SDL's dummy driver; goal: at least 900 frames per second"
printf '%s\r\n' "FPS 1000" "TIMEMASTER 1" "VIEWTIME 3" "BGM 1" "CHECKSUM 1" > "$work/hobunz.ini"
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HZ_EXIT_AFTER_FRAMES=5000 ./hobunz TEST '"bench"' 0) 2>&1

echo "== --verify-replay of a 10000-frame replay; goal: under 2 s"
start=$(date +%s%N)
(cd "$work" && ./hobunz --verify-replay bench.hzr)
end=$(date +%s%N)
echo "verify took $(((end - start) / 1000000)) ms"
