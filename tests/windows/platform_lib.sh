# Steps the Windows game tests share: a scratch Wine prefix, a private X
# server, and game folders (the Windows one and the Linux one) copied to
# scratch folders so each run starts from the shipped files only.
# Sourced with the Windows game folder as $1 and the Linux game folder as $2.
set -euo pipefail

SKIP=77
WIN_GAME=$(cd "$1" && pwd)
LINUX_GAME=$(cd "$2" && pwd)
WINE=${WINE:-/usr/lib/wine/wine64}
export WINEDEBUG=-all

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb "$WINE"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit $SKIP; }
done
[[ -f $WIN_GAME/hobunz.exe ]] || { echo "skipped: no $WIN_GAME/hobunz.exe"; exit $SKIP; }
[[ -x $LINUX_GAME/hobunz ]] || { echo "skipped: no $LINUX_GAME/hobunz"; exit $SKIP; }

SCRATCH=$(mktemp -d)
XVFB_PID=
cleanup() {
    [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null || true
    [[ -n ${WINEPREFIX:-} ]] && WINEPREFIX=$WINEPREFIX "${WINE%64}server" -k 2>/dev/null || true
    [[ -n ${HZ_KEEP:-} ]] && cp -r "$SCRATCH" "$HZ_KEEP"
    rm -rf "$SCRATCH"
}
trap cleanup EXIT

start_x() {
    local display_file=$SCRATCH/.display
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [[ -s $display_file ]] && break
        sleep 0.05
    done
    [[ -s $display_file ]] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$display_file")"
}

# A Wine prefix of its own, made once per test.
start_wine() {
    export WINEPREFIX=$SCRATCH/wineprefix
    "$WINE" wineboot -i >/dev/null 2>&1 || fail "wineboot failed"
}

# A copy of a game folder to play in: $1 the source, $2 the name of the copy;
# the demo replays stay behind unless $3 is "with-replays", so the title
# shows no demo (whose choice is random).
copy_game() {
    local copy=$SCRATCH/$2
    cp -r "$1" "$copy"
    [[ ${3:-} == with-replays ]] || rm -f "$copy"/*.hzr
    rm -f "$copy"/*.bmp "$copy"/hobunz.ini
    echo "$copy"
}

# Settings lines given after the folder, written with CR LF.
write_settings() {
    local folder=$1
    shift
    printf '%s\r\n' "$@" > "$folder/hobunz.ini"
}

# The value of a settings line of the folder's settings file.
setting() {
    tr -d '\r' < "$1/hobunz.ini" | awk -v key="$2" '$1 == key { print $2 }'
}

# Runs a game program in its folder for HZ_EXIT_AFTER_FRAMES frames (the
# caller exports it), at most 120 s; its exit code.
run_linux() {
    local folder=$1
    shift
    (cd "$folder" && SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} timeout 120 ./hobunz "$@") >"$folder/run.log" 2>&1
}

run_windows() {
    local folder=$1
    shift
    (cd "$folder" && timeout 120 "$WINE" ./hobunz.exe "$@") >"$folder/run.log" 2>&1
}
