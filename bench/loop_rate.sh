#!/usr/bin/env bash
# Times the main loop of the real game with the demo backdrop, headless.
# Usage: bench/loop_rate.sh [game folder]   (default build/game)
# HZ_EXIT_AFTER_FRAMES=N makes the game end after N frames and print its loop
# figures to stderr.
set -euo pipefail
game_dir=$(realpath "${1:-$(dirname "$0")/../build/game}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The stage collections and demo replays: the title plays its demo behind the menu.
cp "$game_dir/hobunz" "$game_dir"/*.hzs "$game_dir"/*.hzd "$game_dir"/*.hzr "$work/"
cp -r "$game_dir/resource" "$work/"

run() { # settings lines..., then the frame count as the last argument
    local frames=${*: -1}
    printf '%s\r\n' "${@:1:$#-1}" > "$work/hobunz.ini"
    (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HZ_EXIT_AFTER_FRAMES=$frames ./hobunz) 2>&1
}

echo "== uncapped (FPS 100000, TIMEMASTER 1), 20000 frames; goal: at least 10000 frames per second"
run "FPS 100000" "TIMEMASTER 1" "CHECKSUM 1" 20000
echo "== tempo 1000 (FPS 1000, TIMEMASTER 1), 5000 frames; goal: at least 900 frames per second"
run "FPS 1000" "TIMEMASTER 1" "CHECKSUM 1" 5000
echo "== tempo 40, 400 frames; goal: mean frame interval 25.0 ms +- 0.3"
run 400
