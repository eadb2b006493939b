#!/usr/bin/env bash
# The stage editor in each layout a player has, started from an unrelated
# folder as a menu entry starts it: a shipped project opens with everything
# it names and, saved without edits, gives the same chunks in the player's
# folder; a new collection saved and test-played starts the game on its
# stage, in the data folder. An installed prefix is never written.
# Usage: editor_files.sh <hobunz> <hz_chunk_list>
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/layouts.sh"
CHUNK_LIST=$2
EDITOR_TITLE="ほぶんさんステージエディタ"
EDITOR_PID=
EDITOR_WINDOW=

if [[ ! -x "$LAYOUT_BUILD/game/hzsEdit" ]]; then
    echo "skipped: hzsEdit is not built"
    exit $E2E_SKIP
fi
stop_programs() {
    [[ -n "$EDITOR_PID" ]] && kill "$EDITOR_PID" 2>/dev/null || true
    stop_game
}
# The test play's game, by the pid its window gives.
stop_game() {
    [[ -n "${PLAYED_PID:-}" ]] && kill "$PLAYED_PID" 2>/dev/null || true
    PLAYED_PID=
}
trap 'stop_programs; cleanup' EXIT

export SDL_AUDIODRIVER=dummy
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$GAME_DIR/.runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

focus() {
    # Without a window manager the focus change may never be reported.
    timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.3
}

# The editor's shown window other than its main window (a dialog or a
# message box), waited for up to 20 s.
editor_dialog() {
    local id
    for _ in $(seq 400); do
        for id in $(xdotool search --onlyvisible --pid "$EDITOR_PID" 2>/dev/null); do
            [[ $id != "$EDITOR_WINDOW" ]] && { echo "$id"; return 0; }
        done
        sleep 0.05
    done
    fail "no dialog of the editor appeared"
}

# Keys pressed into the dialog the editor shows.
answer() {
    local dialog
    dialog=$(editor_dialog)
    focus "$dialog"
    xdotool key --delay 80 "$@"
    sleep 0.3
}

no_dialog() {
    sleep 1
    for id in $(xdotool search --onlyvisible --pid "$EDITOR_PID" 2>/dev/null); do
        if [[ $id != "$EDITOR_WINDOW" ]]; then
            import -window root "$GAME_DIR/unexpected-$LAYOUT.png"
            fail "$1: the editor shows \"$(xdotool getwindowname "$id")\""
        fi
    done
}

on_main() {
    focus "$EDITOR_WINDOW"
    xdotool key --delay 80 "$@"
    sleep 0.3
}

chunks() { "$CHUNK_LIST" "$1" || fail "$1 cannot be read"; }

# The navigation bar of a screenshot as plain pixels: the stage, the
# bananas and the lives ("TEST" in a test play), without the face between
# them, which changes with what Hobun does.
navigation_bar() {
    convert "$1" -crop 180x16+0+224 +repage -depth 8 rgb:-
    convert "$1" -crop 120x16+200+224 +repage -depth 8 rgb:-
}

# A screenshot of the game window now on screen, saved by the game's own
# key: its path in SHOT, the game's pid in PLAYED_PID.
game_screenshot() {
    local window count
    window=$(wait_window "$TITLE")
    PLAYED_PID=$(xdotool getwindowpid "$window")
    focus "$window"
    sleep 2
    count=$(screenshots | wc -l)
    xdotool key c
    for _ in $(seq 100); do
        (( $(screenshots | wc -l) > count )) && break
        sleep 0.05
    done
    (( $(screenshots | wc -l) > count )) || fail "the game saved no screenshot"
    SHOT="$USERDATA/$(ls -t "$USERDATA" | grep '^[0-9][0-9][0-9]\.bmp$' | head -n1)"
    sleep 0.3
}

screenshots() { ls "$USERDATA" | grep '^[0-9][0-9][0-9]\.bmp$' || true; }

# The stage compiler library a program loaded, from its LD_DEBUG=files log.
library_in_log() {
    sed -n 's/.*calling init: \(.*libhzsEditDLL\.so\)$/\1/p' "$1" | head -n1
}

check_library() {
    local loaded
    loaded=$(library_in_log "$2")
    [[ -n $loaded && $(readlink -f "$loaded") == "$(readlink -f "$LIBRARY")" ]] ||
        fail "$1 loaded the stage compiler library from \"$loaded\", not $LIBRARY"
}

check_layout() {
    make_layout "$1"
    # The configuration tool probes the library at its start.
    (cd "$ELSEWHERE" && QT_QPA_PLATFORM=offscreen LD_DEBUG=files timeout 5 "$BIN/hzConfig") \
        >/dev/null 2>"$GAME_DIR/config-$LAYOUT.log" || true
    check_library hzConfig "$GAME_DIR/config-$LAYOUT.log"
    local shipped_chunks
    shipped_chunks=$(chunks "$SHIPPED/0.hzd")

    # A player's own settings: no project was worked on before.
    (cd "$ELSEWHERE" && XDG_CONFIG_HOME="$GAME_DIR/.config-$1" LD_DEBUG=files exec "$BIN/hzsEdit") \
        2>"$GAME_DIR/editor-$LAYOUT.log" &
    EDITOR_PID=$!
    EDITOR_WINDOW=$(wait_window "$EDITOR_TITLE [無題]")

    # The start shows the open dialog: the shipped projects are listed; the first is "0".
    # Only a selected line opens: the line that has the focus at first is not selected.
    answer Down Home Return
    wait_window "$EDITOR_TITLE [0]" >/dev/null
    no_dialog "opening a shipped project"
    on_main ctrl+2 Down Return            # the map of stage 2
    sleep 1
    import -window root "$GAME_DIR/editor-$LAYOUT.png"

    # 保存 without edits: the same chunks, in the player's folder.
    rm -f "$USERDATA/0.hzs"
    on_main ctrl+s
    answer Return
    [[ -s "$USERDATA/0.hzs" ]] || fail "no 0.hzs in $USERDATA"
    check_library hzsEdit "$GAME_DIR/editor-$LAYOUT.log"
    [[ $(chunks "$USERDATA/0.hzd") == "$shipped_chunks" ]] || fail "the saved project's chunks differ"
    [[ $(chunks "$USERDATA/0.hzs") == "$shipped_chunks" ]] || fail "the compiled collection's chunks differ"

    # A new collection, saved and test-played from the stage list.
    on_main ctrl+n
    wait_window "$EDITOR_TITLE [無題]" >/dev/null
    on_main ctrl+2
    on_main F5
    answer Return                         # ステージをセーブした後テストプレイを始めます。
    answer e 2 e space n e w Return       # the name asked for
    answer Return                         # e2e newの保存に成功しました。
    local played game_cwd
    game_screenshot
    played=$SHOT
    game_cwd=$(readlink -f "/proc/$PLAYED_PID/cwd")
    [[ $game_cwd == "$(readlink -f "$USERDATA")" ]] || fail "the test play runs in $game_cwd"
    [[ $(tr '\0' '|' < "/proc/$PLAYED_PID/cmdline") == *"|TEST|e2e new|0|" ]] ||
        fail "the test play was started as $(tr '\0' ' ' < "/proc/$PLAYED_PID/cmdline")"
    [[ -s "$USERDATA/e2e new.hzs" && ! -e "$USERDATA/Temp.dat" ]] || fail "the collection was not saved as it should"
    stop_game
    kill "$EDITOR_PID"
    wait "$EDITOR_PID" 2>/dev/null || true
    EDITOR_PID=

    # The same stage started by hand shows the same bar ("TEST" for the lives).
    sleep 1
    (cd "$USERDATA" && exec "$BIN/hobunz" TEST "e2e new" 0) &
    game_screenshot
    stop_game
    cmp -s <(navigation_bar "$played") <(navigation_bar "$SHOT") ||
        fail "the test play does not show the stage ($played, $SHOT)"

    [[ -z $(ls -A "$ELSEWHERE") ]] || fail "the editor wrote into its working folder: $(ls -A "$ELSEWHERE")"
    check_prefix_unchanged
    echo "$LAYOUT: ok"
}

start_x
check_layout portable
check_layout installed
echo "passed"
