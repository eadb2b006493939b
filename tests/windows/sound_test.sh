#!/usr/bin/env bash
# Sound on Windows without sound hardware, as under Wine on a server:
# - no MIDI output (Wine's audio drivers switched off): the game runs its
#   frames with the built-in music silent, and BGM 1 survives in the
#   settings file written on exit;
# - a user WAV named in BGM.dat with the user's music chosen: whether SDL's
#   audio goes to its dummy driver or no audio device opens at all, the game
#   runs its frames and ends normally, keeping BGM 2.
source "$(dirname "$0")/lib.sh"

export HZ_EXIT_AFTER_FRAMES=120
# Wine without its ALSA, PulseAudio and OSS drivers: no MIDI output and no
# audio device at all.
no_drivers="$WINEDLLOVERRIDES;winealsa.drv=d;winepulse.drv=d;wineoss.drv=d"

setting() {
    tr -d '\r' < "$1/hobunz.ini" | awk -v key="$2" '$1 == key { print $2 }'
}

# $1 the folder, $2 what the case is called, $3 the BGM setting it keeps.
check_run() {
    ((RUN_CODE == 0)) || fail "$2: the game ended with $RUN_CODE: $(tail -n3 "$RUN_STDERR")"
    grep -q "^frames $HZ_EXIT_AFTER_FRAMES\$" "$RUN_STDERR" || fail "$2: the game did not run its frames"
    [[ $(setting "$1" BGM) == "$3" ]] || fail "$2: BGM became '$(setting "$1" BGM)', expected $3"
    echo "$2: $HZ_EXIT_AFTER_FRAMES frames, BGM $3 kept"
}

folder=$(copy_game_folder no-midi)
printf '%s\r\n' "BACKGROUND 2" "BGM 1" > "$folder/hobunz.ini"
WINEDLLOVERRIDES=$no_drivers run_exe "$folder/hobunz.exe" 60
check_run "$folder" "no MIDI output" 1

# A second of a tone, made here.
make_wav() {
    python3 - "$1" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(2); w.setsampwidth(2); w.setframerate(44100)
    w.writeframes(b"".join(struct.pack("<hh", v, v) for v in
                  (int(8000 * math.sin(2 * math.pi * 440 * i / 44100)) for i in range(44100))))
PY
}

for audio in dummy none; do
    folder=$(copy_game_folder "user-wav-$audio")
    make_wav "$folder/title tune.wav"
    printf 'TITLE "title tune.wav" LOOP\r\n' > "$folder/BGM.dat"
    printf '%s\r\n' "BACKGROUND 2" "BGM 2" > "$folder/hobunz.ini"
    if [[ $audio == dummy ]]; then
        SDL_AUDIODRIVER=dummy run_exe "$folder/hobunz.exe" 60
    else
        # SDL picks the system's audio itself, and finds no device.
        unset SDL_AUDIODRIVER
        WINEDLLOVERRIDES=$no_drivers run_exe "$folder/hobunz.exe" 60
        export SDL_AUDIODRIVER=dummy
    fi
    check_run "$folder" "user WAV, $audio audio" 2
done
echo "passed"
