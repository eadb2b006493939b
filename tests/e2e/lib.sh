# Shared steps of the end-to-end tests: a private game folder with its own
# pictures and settings, a private X server, and the game driven by key
# presses. Sourced by each test with the game program's path as $1.
set -euo pipefail

# Under the sanitizers the game still stops at the first memory error, but
# leak checking is left to the unit tests: SDL's window and session libraries
# (X11, D-Bus), loaded and unloaded at run time, keep allocations the leak
# checker cannot attribute.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

E2E_SKIP=77
GAME_PROGRAM=$1
TITLE="ほぶんさん"

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit $E2E_SKIP
    fi
done
if [[ ! -x /usr/bin/convert ]]; then
    echo "skipped: ImageMagick is not installed"
    exit $E2E_SKIP
fi

GAME_DIR=$(mktemp -d)
XVFB_PID=
GAME_PID=

cleanup() {
    [[ -n "$GAME_PID" ]] && kill "$GAME_PID" 2>/dev/null || true
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null || true
    [[ -n "${E2E_KEEP:-}" ]] && cp -r "$GAME_DIR" "$E2E_KEEP"
    rm -rf "$GAME_DIR"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A game folder of its own: the program (so its single-instance lock is its
# own too) and small pictures made here, never the shipped art.
make_game_folder() {
    cp "$GAME_PROGRAM" "$GAME_DIR/hobunz"
    mkdir -p "$GAME_DIR/resource"
    /usr/bin/convert -size 64x64 xc:'#c08040' "$GAME_DIR/resource/main.gif"
    # A bar with a key-coloured corner, so that the rest of it shows.
    /usr/bin/convert -size 320x16 xc:'#4060a0' -fill black -draw 'point 0,0' "$GAME_DIR/resource/Navi.gif"
}

# Settings lines given as arguments, written with CR LF.
write_settings() {
    printf '%s\r\n' "$@" > "$GAME_DIR/hobunz.ini"
}

start_x() {
    local display_file="$GAME_DIR/.display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [[ -s "$display_file" ]] && break
        sleep 0.05
    done
    [[ -s "$display_file" ]] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$display_file")"
}

start_game() {
    (cd "$GAME_DIR" && SDL_AUDIODRIVER=dummy exec ./hobunz "$@") &
    GAME_PID=$!
}

# Ids of the shown windows whose caption is the given text. Captions are
# compared as read back (UTF-8): a search by name only sees the legacy
# Latin-1 title, which cannot hold the Japanese caption.
windows_named() {
    local id
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1" ]] && echo "$id"
    done
    return 0
}

# Waits up to 30 s for a window with the caption (a loaded machine starts
# programs slowly); its id.
wait_window() {
    local ids
    for _ in $(seq 600); do
        ids=$(windows_named "$1")
        if [[ -n "$ids" ]]; then
            echo "$ids" | head -n1
            return 0
        fi
        sleep 0.05
    done
    fail "no window \"$1\""
}

# Focuses a window. The wait for the focus event is bounded: on a loaded
# machine it can be lost, and an unbounded wait would hang the whole test.
focus_window() {
    timeout 10 xdotool windowfocus --sync "$1" || xdotool windowfocus "$1"
}

# The game window, focused so that key presses reach it.
find_window() {
    local id
    id=$(wait_window "$TITLE")
    focus_window "$id"
    echo "$id"
}

# Waits up to 5 s for the game to end; its exit code.
wait_game_end() {
    for _ in $(seq 100); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            local code=0
            wait "$GAME_PID" || code=$?
            GAME_PID=
            return $code
        fi
        sleep 0.05
    done
    fail "the game did not end"
}

wait_for_file() {
    for _ in $(seq 100); do
        [[ -s "$1" ]] && return 0
        sleep 0.05
    done
    fail "$1 did not appear"
}

# The value of a settings line, empty when the line is missing.
setting() {
    tr -d '\r' < "$GAME_DIR/hobunz.ini" | awk -v key="$1" '$1 == key { print $2 }'
}

# The checksum rule: set bits of the twelve records and of the progress
# values, each as a 32-bit two's-complement number.
expected_checksum() {
    tr -d '\r' < "$GAME_DIR/hobunz.ini" | awk '
        function bits(v,   n) { if (v < 0) v += 4294967296; n = 0; while (v > 0) { n += v % 2; v = int(v / 2) } return n }
        BEGIN { split("BANANA PLAYTIME SLEEPTIME SMILES TIMEMASTER EYEWITNESS FEATHERIRON GRAPECOLORED ESREVER OUTLINE COLDMAN ANDBALLOON", r, " "); for (i in r) record[r[i]] = 1 }
        $1 in record { sum += bits($2) }
        $1 == "PROGRESS" { sum += bits($NF) }
        END { print sum + 0 }'
}
