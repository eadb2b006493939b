#!/usr/bin/env bash
# The game and the configuration tool on a player's own files, in both
# layouts (portable: the game folder started from another folder; installed:
# a prefix, checked unchanged at the end):
# - the tool, started from another folder, changes the music and the
#   screenshot key; the game, started from another folder, uses both and
#   keeps them when it writes its settings;
# - a replay saved in play takes a number no data folder uses (the shipped
#   demos keep theirs);
# - --render-video refuses the replay itself as its output (also written
#   ./name) and another replay, both left byte for byte; a render that dies
#   half-way leaves an existing video as it was;
# - installed: the menu entries start the programs by their installed path.
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/layouts.sh"
source "$(dirname "$0")/../e2e/play/stage.sh"

[[ -x "$LAYOUT_BUILD/game/hzConfig" ]] || { echo "skipped: hzConfig is not built"; exit $E2E_SKIP; }
TOOL_TITLE="ほぶんさん設定"
TOOL_PID=
stop_tool() { [[ -n "$TOOL_PID" ]] && kill "$TOOL_PID" 2>/dev/null || true; }
trap 'stop_tool; cleanup' EXIT

user_setting() {
    tr -d '\r' < "$USERDATA/hobunz.ini" | awk -v key="$1" '$1 == key { print $2 }'
}

# Clicks at a point of the tool's window (its layout is fixed at 560 x 440;
# the same points as the key test beside the game).
click() {
    xdotool mousemove --window "$tool" "$1" "$2" click 1
    sleep 0.3
}

check_layout() {
    make_layout "$1"
    rm -f "$ELSEWHERE/tiny.hzs" "$ELSEWHERE/clip.avi"

    # The tool: "BGM:鳴らさない" (the starter settings play the tunes) and F for
    # "ゲーム画面保存", saved.
    (cd "$ELSEWHERE" && XDG_RUNTIME_DIR="$GAME_DIR/.runtime" QT_QPA_PLATFORM=xcb exec "$BIN/hzConfig") &
    TOOL_PID=$!
    tool=$(wait_window "$TOOL_TITLE")
    timeout 10 xdotool windowfocus --sync "$tool" || xdotool windowfocus "$tool"
    sleep 0.5
    click 350 50
    xdotool key Home Return
    sleep 0.3
    click 55 46
    click 200 198
    click 350 320
    xdotool key f
    sleep 0.3
    click 75 350 # 設定保存
    wait_for_file "$USERDATA/hobunz.ini"
    [[ $(user_setting BGM) == 0 && $(user_setting KEY_CAPTURE) == 70 ]] ||
        fail "the tool saved BGM $(user_setting BGM), KEY_CAPTURE $(user_setting KEY_CAPTURE)"
    # What the shipped starter file holds and the tool did not change stays.
    [[ $(user_setting KEY_RECORD) == 82 && $(user_setting RECORDNUMBER) == 50 ]] || fail "the starter settings were lost"
    click 75 406 # キャンセル
    for _ in $(seq 100); do kill -0 "$TOOL_PID" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$TOOL_PID" 2>/dev/null && fail "the tool did not close"
    TOOL_PID=

    # The game test-plays a collection of the working folder, from that folder.
    hz_write_collection "$ELSEWHERE/tiny.hzs" tiny \
        "##########" "#........#" "#........#" "#........#" "#........#" "#PB......#" "##########"
    (cd "$ELSEWHERE" && SDL_AUDIODRIVER=dummy exec "$BIN/hobunz" TEST tiny 0) &
    GAME_PID=$!
    find_window >/dev/null
    sleep 1.5
    xdotool key c
    sleep 0.5
    [[ -e "$USERDATA/000.bmp" ]] && fail "C still saves a screenshot"
    xdotool key f
    wait_for_file "$USERDATA/000.bmp"
    xdotool keydown Right
    sleep 2
    xdotool keyup Right
    xdotool key r
    wait_for_file "$USERDATA/005.hzr"
    xdotool key Escape
    wait_game_end || fail "test play exit code $?"
    for n in 000 001 002 003 004; do
        [[ -e "$USERDATA/$n.hzr" && $LAYOUT == installed ]] && fail "the saved replay took the shipped demo's number $n"
        [[ -e "$SHIPPED/$n.hzr" ]] || fail "shipped demo $n is gone"
    done
    # The game writes no line for a value of 0.
    [[ $(user_setting BGM) == "" && $(user_setting KEY_CAPTURE) == 70 ]] || fail "the game lost the tool's settings"
    [[ $(user_setting CHECKSUM) == $(GAME_DIR=$USERDATA expected_checksum) ]] || fail "the checksum does not match"
    verdict=$(run_elsewhere "$BIN/hobunz" --verify-replay 005.hzr) || fail "verify exit code $?"
    [[ $verdict == *'"result": "clear"'* ]] || fail "not a clear: $verdict"

    # The video refusals, the replay and the other file byte for byte.
    replay="$USERDATA/005.hzr"
    cp "$replay" "$GAME_DIR/replay.before"
    cp "$replay" "$USERDATA/copy.hzr"
    refused() {
        local code=0
        "$@" 2>"$GAME_DIR/render.err" || code=$?
        [[ $code == 3 ]] || fail "render onto $* gave exit code $code: $(cat "$GAME_DIR/render.err")"
    }
    refused run_elsewhere "$BIN/hobunz" --render-video "$replay" "$replay"
    refused bash -c 'cd "$1" && exec "$2" --render-video 005.hzr ./005.hzr' _ "$USERDATA" "$BIN/hobunz"
    refused run_elsewhere "$BIN/hobunz" --render-video "$replay" "$USERDATA/copy.hzr"
    cmp -s "$replay" "$GAME_DIR/replay.before" || fail "the replay changed"
    cmp -s "$USERDATA/copy.hzr" "$GAME_DIR/replay.before" || fail "the other replay changed"

    run_elsewhere "$BIN/hobunz" --render-video 005.hzr clip.avi >/dev/null || fail "render exit code $?"
    cp "$ELSEWHERE/clip.avi" "$GAME_DIR/clip.before"
    # Killed when its file outgrows 2 MB: a few raw frames into the render.
    code=0
    (cd "$ELSEWHERE" && ulimit -f 2048 && exec "$BIN/hobunz" --render-video 005.hzr clip.avi --codec raw --loops 20) \
        >/dev/null 2>&1 || code=$?
    [[ $code != 0 ]] || fail "the render did not fail"
    cmp -s "$ELSEWHERE/clip.avi" "$GAME_DIR/clip.before" || fail "a failed render changed the existing video"

    if [[ $LAYOUT == installed ]]; then
        for entry in hobunz hzConfig; do
            file="$GAME_DIR/prefix/share/applications/org.hobunz.$entry.desktop"
            grep -qxF "Exec=\"$BIN/$entry\"" "$file" || fail "$entry's menu entry: $(grep Exec "$file")"
            desktop-file-validate "$file" || fail "$entry's menu entry is not valid"
        done
    fi
    check_prefix_unchanged
    echo "$LAYOUT: ok"
}

start_x
mkdir -m 700 "$GAME_DIR/.runtime"
check_layout portable
check_layout installed
echo "passed"
