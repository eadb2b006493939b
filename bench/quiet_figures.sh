#!/usr/bin/env bash
# Every speed figure in one run, for a quiet machine: the title with its demo
# uncapped, the play scene at tempo 1000 with music, the world and heat view
# benchmarks, FFV1 video rendering, the instruction counts of the world and
# heat view (the same under any load), and a fresh clone to the game's window
# without a compiler cache.
# Usage: bench/quiet_figures.sh [--no-clone]
# Takes about 10 minutes on two idle cores, most of it the fresh clone.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
clone=1
[[ ${1:-} == --no-clone ]] && clone=0

echo "== $(date -u '+%F %T UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
"$root/scripts/build" release hz_game_folder world_bench video_bench >/dev/null
bench="$root/build/bench"

echo
echo "== title with its demo, uncapped (FPS 100000, TIMEMASTER 1, dummy video driver), 20000 frames"
"$here/loop_rate.sh" "$root/build/game" | sed -n '2,/^== tempo 1000/p' | sed '$d'

echo
"$here/play_rate.sh" "$root/build/game" | sed -n '/^== the same with the default music/,/^== --verify-replay/p' | sed '$d'

echo
echo "== world_bench: one frame of a 255 x 255 stage, and the heat view"
"$bench/world_bench" --benchmark_filter='WorldFrame|Temperature' --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '_(median|mean)|^Benchmark'

echo
echo "== video_bench: --render-video with FFV1 (fps = frames per wall second, peak_threads = most threads at once)"
"$bench/video_bench" --benchmark_filter=ffv1 2>/dev/null | grep -E 'ffv1|^Benchmark'

# Instructions per call of the named functions, under callgrind.
instructions() { # label filter function...
    local label=$1 filter=$2; shift 2
    local out; out=$(mktemp)
    local toggles=()
    for f in "$@"; do toggles+=("--toggle-collect=$f"); done
    valgrind --tool=callgrind --callgrind-out-file="$out" "${toggles[@]}" \
      "$bench/world_bench" --benchmark_filter="$filter" --benchmark_min_time=0.5 >/dev/null 2>&1
    # The first named function's calls count the frames.
    local id calls total
    id=$(grep -F "$1" "$out" | grep -m1 -o '^c\?fn=([0-9]*)' | grep -o '[0-9]*')
    calls=$(awk -v id="cfn=($id)" '/^cfn=/ { split($0, word, " "); hit = word[1] == id } hit && /^calls=/ { sub("calls=", ""); n += $1; hit = 0 } END { print n }' "$out")
    total=$(grep '^summary:' "$out" | awk '{ print $2 }')
    echo "$label: $((total / calls)) instructions per frame ($calls frames)"
    rm -f "$out"
}
if command -v valgrind >/dev/null; then
    echo
    echo "== instruction counts (callgrind)"
    instructions "heat view, 100 ice zones and fires" IceAndFire 'CWorld::DrawTemperature(CSurface&)'
    instructions "world, 255 x 255 with every kind" 'WorldFrame/255/255/1' \
      'CWorld::Step()' 'CWorld::PostStep()' 'CWorld::Draw(CSurface&, bool)'
fi

# A fresh clone, no compiler cache, from the clone to the game's window under
# Xvfb; the processor time is that of scripts/play and everything it waited
# for, the build included.
if ((clone)); then
    echo
    echo "== fresh clone to the game's window (CCACHE_DISABLE=1, Xvfb)"
    scratch=$(mktemp -d)
    display_file="$scratch/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
    xvfb=$!
    game=
    cleanup() {
        [[ -n $game ]] && kill "$game" 2>/dev/null
        kill "$xvfb" 2>/dev/null
        rm -rf "$scratch"
    }
    trap cleanup EXIT
    for _ in $(seq 50); do [[ -s $display_file ]] && break; sleep 0.1; done
    export DISPLAY=":$(head -n1 "$display_file")"
    start=$(date +%s%N)
    git clone --quiet "$root" "$scratch/hobunz"
    cd "$scratch/hobunz"
    CCACHE_DISABLE=1 SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$scratch/data" scripts/play >"$scratch/play.log" 2>&1 &
    game=$!
    until xdotool search --pid "$game" >/dev/null 2>&1; do
        kill -0 "$game" 2>/dev/null || { cat "$scratch/play.log"; echo "the game did not start"; exit 1; }
        sleep 0.2
    done
    end=$(date +%s%N)
    # scripts/play became the game: its own and its waited children's times.
    read -r utime stime cutime cstime < <(cut -d' ' -f14-17 "/proc/$game/stat")
    tick=$(getconf CLK_TCK)
    echo "wall $(((end - start) / 1000000)) ms; processor $(((utime + cutime) / tick)) s user + $(((stime + cstime) / tick)) s system"
    echo "build steps: $(grep -o '\[[0-9]*/[0-9]*\]' "$scratch/play.log" | tail -n1)"
fi
