#!/usr/bin/env bash
# A long run of the real game, headless, at tempo 1000: the title with its
# demo (a new demo replay picked and loaded again and again) and the replay
# scene looping a replay, each in a game folder of its own. VmRSS of both is
# sampled from /proc every few seconds; the summary compares the first
# minute's end with the last sample. Each game ends by itself after the
# frames the run's length asks for (HZ_EXIT_AFTER_FRAMES), so a sanitizer
# build reports its leaks at exit.
# Usage: bench/soak.sh [minutes] [game folder] [program]
#   minutes default 10 (fractions allowed); folder default build/game (its pictures, stages and
#   demo replays); program default the folder's hobunz (e.g. a sanitizer one)
set -euo pipefail
here=$(dirname "$0")
minutes=${1:-10}
game_dir=$(realpath "${2:-$here/../build/game}")
program=$(realpath "${3:-$game_dir/hobunz}")
interval=${SOAK_INTERVAL:-10}
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

replay=$(cd "$game_dir" && ls [0-9][0-9][0-9].hzr | head -1)
[[ -n $replay ]] || { echo "no demo replay in $game_dir"; exit 1; }
frames=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 * 1000 }')
((frames > 0)) || { echo "the run needs a length above 0 minutes"; exit 1; }

start_game() { # name, then the game's arguments
    local folder="$work/$1"
    shift
    mkdir -p "$folder"
    cp "$program" "$folder/hobunz"
    cp -r "$game_dir/resource" "$folder/"
    cp "$game_dir"/*.hzs "$game_dir"/*.hzr "$folder/"
    printf '%s\r\n' "FPS 1000" "TIMEMASTER 1" "CHECKSUM 1" > "$folder/hobunz.ini"
    (cd "$folder" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HZ_EXIT_AFTER_FRAMES=$frames \
        ./hobunz "$@" > "$folder/log" 2>&1) &
    pids+=($!)
}

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || true; }

start_game title
start_game replay REPLAY "\"${replay%.hzr}\""
echo "soak: $minutes min, ${frames} frames a game, VmRSS every ${interval} s (title demo pid ${pids[0]}, replay loop of $replay pid ${pids[1]})"
echo "seconds title_kb replay_kb"
began=$(date +%s)
samples="$work/samples"
while true; do
    title=$(rss_kb "${pids[0]}")
    loop=$(rss_kb "${pids[1]}")
    [[ -z $title && -z $loop ]] && break
    echo "$(($(date +%s) - began)) ${title:--} ${loop:--}" | tee -a "$samples"
    sleep "$interval"
done

status=0
for i in 0 1; do
    wait "${pids[$i]}" || { echo "game ${i} ended with status $?"; status=1; }
done
for name in title replay; do
    echo "== $name: the game's last lines"
    tail -n 8 "$work/$name/log"
done
# The flatness: the sample at or after one minute against the last one.
awk -v settle=60 '
    $2 != "-" && $3 != "-" { last_t = $1; last_a = $2; last_b = $3 }
    $1 >= settle && base_t == "" && $2 != "-" && $3 != "-" { base_t = $1; base_a = $2; base_b = $3 }
    $2 != "-" && $2 + 0 > max_a { max_a = $2 }
    $3 != "-" && $3 + 0 > max_b { max_b = $3 }
    END {
        if (base_t == "") { print "run too short for the one-minute baseline"; exit }
        printf "title demo: %d kB at %d s, %d kB at %d s (change %+d kB), peak %d kB\n", base_a, base_t, last_a, last_t, last_a - base_a, max_a
        printf "replay loop: %d kB at %d s, %d kB at %d s (change %+d kB), peak %d kB\n", base_b, base_t, last_b, last_t, last_b - base_b, max_b
    }' "$samples"
exit $status
