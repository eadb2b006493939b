# Shared steps of the tests of the Windows build under Wine: a scratch Wine
# prefix and a private X server (made once per run by run.sh, or by the test
# itself when it runs alone), a scratch copy of the Windows game folder, and
# running a program with arguments and a time limit. Sourced by each
# tests/windows/*_test.sh.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WIN_BUILD=${HZ_WIN_BUILD:-$ROOT/build-win}
WIN_GAME=$WIN_BUILD/game
NATIVE_GAME=${HZ_NATIVE_GAME:-$ROOT/build/game}
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
MINGW=x86_64-w64-mingw32
# The DLLs Wine provides stand for the ones every Windows installation has.
WINE_SYSTEM_DLLS=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows

# Wine's own messages would drown the programs' output; no Mono or Gecko
# install is offered (it would download them).
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe="
# No sound card here: Wine's audio drivers find nothing and write nowhere.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

SCRATCH=$(mktemp -d)
OWN_SESSION=
XVFB_PID=

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cleanup_windows_test() {
    if [[ -n $OWN_SESSION ]]; then
        "$WINESERVER" -k 2>/dev/null || true
        [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null || true
        rm -rf "$WINEPREFIX"
    fi
    [[ -n "${HZ_WIN_KEEP:-}" ]] && cp -r "$SCRATCH" "$HZ_WIN_KEEP"
    rm -rf "$SCRATCH"
}
trap cleanup_windows_test EXIT

# A private X server for the programs' windows; sets DISPLAY.
start_xvfb() {
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [[ -s $display_file ]] && break
        sleep 0.05
    done
    [[ -s $display_file ]] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$display_file")"
    rm -f "$display_file"
}

# A fresh Wine prefix and display; run.sh makes one for all tests and marks
# it with HZ_WINE_SESSION, a test started alone makes its own.
start_wine_session() {
    [[ -x $WINE ]] || fail "Wine is not installed ($WINE)"
    export WINEPREFIX
    WINEPREFIX=$(mktemp -d)/wine
    start_xvfb
    "$WINE" wineboot -i >/dev/null 2>&1 || fail "wineboot could not make the Wine prefix"
    "$WINESERVER" -w
    export HZ_WINE_SESSION=1
}

if [[ -z ${HZ_WINE_SESSION:-} ]]; then
    OWN_SESSION=1
    start_wine_session
fi

# Copies the built Windows game folder to a scratch folder, so tests never
# write into the build; prints the copy's path. The optional argument names
# the copy (any characters a folder name may have).
copy_game_folder() {
    local name=${1:-game}
    [[ -f $WIN_GAME/hobunz.exe ]] || fail "no Windows game folder: run scripts/build windows first"
    mkdir -p "$SCRATCH/folders"
    local dest=$SCRATCH/folders/$name
    [[ ! -e $dest ]] || fail "$dest exists already"
    cp -r "$WIN_GAME" "$dest"
    echo "$dest"
}

# run_exe EXE SECONDS [ARG...]: runs a Windows program under Wine in its own
# folder with the arguments as given, stopping it after SECONDS. Sets
# RUN_CODE (the exit code; 124 after the time limit) and RUN_STDOUT and
# RUN_STDERR (files holding what it wrote).
run_exe() {
    local exe=$1 seconds=$2
    shift 2
    RUN_STDOUT=$(mktemp -p "$SCRATCH" stdout.XXXX)
    RUN_STDERR=$(mktemp -p "$SCRATCH" stderr.XXXX)
    RUN_CODE=0
    (cd "$(dirname "$exe")" && exec timeout -k 5 "$seconds" "$WINE" "./$(basename "$exe")" "$@") \
        >"$RUN_STDOUT" 2>"$RUN_STDERR" || RUN_CODE=$?
    # Wine keeps console lines in CR LF.
    sed -i 's/\r$//' "$RUN_STDOUT" "$RUN_STDERR"
}

# The Windows form of a path, as the programs see it.
windows_path() {
    "$WINE" winepath -w "$1" 2>/dev/null | tr -d '\r'
}

# The DLL names a program or DLL imports, one a line.
imported_dlls() {
    "$MINGW-objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'
}

# True when Windows itself provides the DLL (compared without case).
is_system_dll() {
    [[ -n $(find "$WINE_SYSTEM_DLLS" -maxdepth 1 -iname "$1" -print -quit) ]]
}
