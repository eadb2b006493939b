# Shared steps of the Wine tests of the system layer (files, names, command
# line, settings, the library). Sourced with the Windows build folder as $1
# (default build-win/) and the Linux build folder as $2 (default build/).
# Exit 77: skipped, when Wine or one of the builds is missing.
set -euo pipefail

WIN_SKIP=77
REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WIN_BUILD=$(cd "${1:-$REPO/build-win}" 2>/dev/null && pwd) || { echo "skipped: no Windows build"; exit $WIN_SKIP; }
LINUX_BUILD=$(cd "${2:-$REPO/build}" 2>/dev/null && pwd) || { echo "skipped: no Linux build"; exit $WIN_SKIP; }
WINE=${WINE:-/usr/lib/wine/wine64}
[[ -x $WINE ]] || { echo "skipped: $WINE is not installed"; exit $WIN_SKIP; }

WORK=$(mktemp -d)
XVFB_PID=
cleanup() {
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null || true
    [[ -n "${WIN_KEEP:-}" ]] && cp -r "$WORK" "$WIN_KEEP"
    # wineserver of this prefix ends with its last program.
    WINEPREFIX=$WORK/prefix timeout 10 "${WINE%/*}/wineserver" -k 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need_file() {
    [[ -e $1 ]] || { echo "skipped: $1 is not built"; exit $WIN_SKIP; }
}

# A Wine prefix of this test's own, made once (wineboot takes seconds).
export WINEPREFIX=$WORK/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine_prefix() {
    [[ -d $WINEPREFIX ]] && return
    "$WINE" wineboot -i >/dev/null 2>&1 || fail "wineboot failed"
}

# Runs a Windows program; its output without the CRs of its line ends.
wine_run() {
    wine_prefix
    "$WINE" "$@" | tr -d '\r'
    return "${PIPESTATUS[0]}"
}

start_x() {
    command -v Xvfb >/dev/null || { echo "skipped: Xvfb is not installed"; exit $WIN_SKIP; }
    local display_file=$WORK/.display
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [[ -s $display_file ]] && break
        sleep 0.05
    done
    [[ -s $display_file ]] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$display_file")"
}
