#!/usr/bin/env bash
# A player walks the title menu: "ゲーム開始" reaches the stage select of a
# collection made here, back to the title, the play records, back again, then
# the settings form, where the time display is changed and applied; the
# settings file written at exit holds the new value.
source "$(dirname "$0")/lib.sh"

le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))\\x$(printf %02x $(($1 >> 16 & 255)))\\x$(printf %02x $(($1 >> 24 & 255)))"; }

# A stored (uncompressed) collection: a title and one 10 x 7 stage with the
# player start above a floor.
make_collection() {
    local cells="" row col
    for row in $(seq 0 6); do
        for col in $(seq 0 9); do
            if ((row == 6)); then cells+='\x01'
            elif ((row == 5 && col == 2)); then cells+='\xf0'
            elif ((row == 5 && col == 6)); then cells+='\xf1'
            else cells+='\x00'; fi
        done
    done
    local stream_size=$((8 + 4 + 8 + 72))
    {
        printf 'hobunzs1'; le32 $stream_size; le32 $stream_size
        le32 4; printf 'TITLTest'
        le32 72; printf 'M100\x0a\x07'; printf "$cells"
    } > "$1"
}

# Pixels that differ between two screenshots.
differing() { compare -metric AE "$GAME_DIR/$1" "$GAME_DIR/$2" null: 2>&1 || true; }
# The brightest channel value inside a rectangle (0 when it is all black).
brightest() { convert "$GAME_DIR/$1" -crop "$2" +repage -format '%[max]' info:; }

press() {
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.2
    done
}

# Saves a screenshot with the capture key; its name is left in SHOT.
shots=0
capture() {
    SHOT=$(printf '%03d.bmp' $shots)
    press c
    wait_for_file "$GAME_DIR/$SHOT"
    shots=$((shots + 1))
}

make_game_folder
make_collection "$GAME_DIR/test.hzs"
write_settings "BACKGROUND 2"
start_x
start_game
find_window >/dev/null
sleep 0.5

capture; title=$SHOT
press Return
capture; select=$SHOT
(( $(differing "$title" "$select") > 100 )) || fail "the stage select looks like the title"
[[ $(brightest "$select" 320x16+0+224) != 0 ]] || fail "the stage select's bar is black"
[[ $(brightest "$select" 320x40+0+44) != 0 ]] || fail "no collection title on the stage select"

press Down Return
capture; back=$SHOT
(( $(differing "$select" "$back") > 100 )) || fail "\"戻る\" stayed on the stage select"

press Right Return
capture; records=$SHOT
(( $(differing "$back" "$records") > 100 )) || fail "the records screen looks like the title"
[[ $(brightest "$records" 320x16+0+224) != 0 ]] || fail "the records screen's bar is black"

press Return Down Down Return
capture; form=$SHOT
(( $(differing "$records" "$form") > 100 )) || fail "the settings form did not open"
# Focus: section list, "戻る", inactive rule, full screen, time display.
press Down Down Down Down Right Right
capture; changed=$SHOT
(( $(differing "$form" "$changed") > 0 )) || fail "changing the time display changed nothing on the form"
press Up Up Up Return
sleep 0.3
press Escape
wait_game_end || fail "exit code $?"

[[ $(setting VIEWTIME) == 2 ]] || fail "VIEWTIME $(setting VIEWTIME), expected 2"
[[ $(setting BACKGROUND) == 2 ]] || fail "BACKGROUND lost"
echo "passed"
