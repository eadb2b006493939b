#!/usr/bin/env bash
# The music heard through SDL's disk audio driver, which writes the mixed
# output to a file: a stage played with the default tunes is not silent and
# falls silent after KEY_BGMNONE; with the user's music list the title plays
# the WAV file the list names.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play/stage.sh"

BUILT_RESOURCE=$(dirname "$GAME_PROGRAM")/resource
for tune in Reset Main Geasprin Clear Miss Explain; do
    [[ -f "$BUILT_RESOURCE/$tune.mid" ]] || fail "the built tune $tune.mid is missing"
done
if [[ ! -r /usr/share/sounds/sf2/default-GM.sf2 && ! -r /usr/share/sounds/sf2/TimGM6mb.sf2 ]]; then
    echo "skipped: no General MIDI soundfont"
    exit $E2E_SKIP
fi

AUDIO="$GAME_DIR/audio.raw"

# The game with its sound written to $AUDIO (44100 Hz, 16-bit stereo).
start_game_recording() {
    rm -f "$AUDIO"
    (cd "$GAME_DIR" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$AUDIO" exec ./hobunz "$@") &
    GAME_PID=$!
}

# Bytes of audio written so far.
audio_bytes() { stat -c %s "$AUDIO" 2>/dev/null || echo 0; }

# A figure of sox's "stat" ("RMS amplitude", 0-1, or "Rough frequency", Hz)
# for the recording from byte offset $2 for $3 bytes; 0 for no bytes.
stat_of() {
    (($3 > 0)) || { echo 0; return; }
    # One reader of the file: a head that stops early would end a tail with
    # SIGPIPE, which pipefail turns into a silent exit.
    dd if="$AUDIO" iflag=skip_bytes,count_bytes skip="$2" count="$3" bs=64K status=none |
        sox -t raw -r 44100 -e signed -b 16 -c 2 - -n stat 2>&1 | awk -v name="$1" '$0 ~ "^" name { print $NF }'
}
# awk's comparison of two decimal numbers.
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

SECOND=$((44100 * 4))

make_game_folder
cp "$BUILT_RESOURCE"/*.mid "$GAME_DIR/resource/"
hz_write_collection "$GAME_DIR/music.hzs" music "${HZ_TYPICAL_ROWS[@]}"
start_x

# --- the default tunes: a stage plays "Main"; KEY_BGMNONE silences it.
write_settings "BACKGROUND 2" "BGM 1"
start_game_recording TEST '"music"' 0
find_window >/dev/null
sleep 4
playing_until=$(audio_bytes)
xdotool key 1
sleep 0.5
silent_from=$(audio_bytes)
sleep 2
silent_until=$(audio_bytes)
xdotool key Escape
wait_game_end || fail "exit code $?"
[[ -z $(setting BGM) ]] || fail "BGM setting $(setting BGM) written after KEY_BGMNONE"

((playing_until > 2 * SECOND)) || fail "only $playing_until bytes of audio in 4 s"
stage_rms=$(stat_of "RMS +amplitude" $((playing_until - 2 * SECOND)) $((2 * SECOND)))
at_least "$stage_rms" 0.01 || fail "the stage tune is silent (RMS $stage_rms)"
# The silent player holds no sound device: the driver may write nothing more.
quiet_rms=$(stat_of "RMS +amplitude" "$silent_from" $((silent_until - silent_from)))
at_least 0.0005 "$quiet_rms" || fail "still sounding after KEY_BGMNONE (RMS $quiet_rms)"
echo "stage RMS $stage_rms; after KEY_BGMNONE $quiet_rms"

# --- the user's list: the title plays the WAV it names.
sox -q -n -r 44100 -c 2 "$GAME_DIR/title tune.wav" synth 3 sine 660 vol 0.5
printf 'TITLE "title tune.wav" LOOP\r\n' > "$GAME_DIR/BGM.dat"
write_settings "BACKGROUND 2" "BGM 2"
start_game_recording
find_window >/dev/null
sleep 3
heard=$(audio_bytes)
xdotool key Escape
wait_game_end || fail "exit code $?"
((heard > SECOND)) || fail "only $heard bytes of audio in 3 s"
title_rms=$(stat_of "RMS +amplitude" $((heard - SECOND)) "$SECOND")
title_delta=$(stat_of "RMS +delta" $((heard - SECOND)) "$SECOND")
wav_delta=$(sox "$GAME_DIR/title tune.wav" -n stat 2>&1 | awk '/^RMS +delta/ { print $NF }')
at_least "$title_rms" 0.3 || fail "the title's WAV is not heard (RMS $title_rms)"
# The same tone: the sample-to-sample change of a sine grows with its pitch.
at_least "$title_delta" "$(awk -v d="$wav_delta" 'BEGIN { print d * 0.95 }')" &&
    at_least "$(awk -v d="$wav_delta" 'BEGIN { print d * 1.05 }')" "$title_delta" ||
    fail "the title does not play the WAV (RMS delta $title_delta, the WAV's $wav_delta)"
echo "title RMS $title_rms, RMS delta $title_delta (the WAV's $wav_delta)"
