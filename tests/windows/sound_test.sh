#!/usr/bin/env bash
# Sound on Windows without sound hardware, as under Wine on a server:
# - no MIDI device (Wine's audio drivers switched off): the game runs, with
#   its built-in music silent, and the BGM 1 setting survives in the
#   settings file written on exit;
# - a user WAV named in BGM.dat with the music set to the user's: whether
#   SDL's audio goes to its dummy driver or no audio device opens at all,
#   the game runs its frames and ends normally.
# Usage: sound_test.sh WINDOWS_GAME_FOLDER LINUX_GAME_FOLDER
source "$(dirname "$0")/platform_lib.sh"

start_x
start_wine
export HZ_EXIT_AFTER_FRAMES=120
# Wine without its ALSA, PulseAudio and OSS drivers: no MIDI output and no
# audio device.
no_audio_drivers="winealsa.drv=d;winepulse.drv=d;wineoss.drv=d"

folder=$(copy_game "$WIN_GAME" no-midi)
write_settings "$folder" "BACKGROUND 2" "BGM 1"
WINEDLLOVERRIDES=$no_audio_drivers run_windows "$folder" ||
    fail "without a MIDI device the game failed ($(tail -n3 "$folder/run.log"))"
grep -q "^frames 120" "$folder/run.log" || fail "without a MIDI device the game did not run its frames"
[[ $(setting "$folder" BGM) == 1 ]] || fail "without a MIDI device BGM became '$(setting "$folder" BGM)', expected 1"
echo "no MIDI device: 120 frames, BGM 1 kept"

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
    folder=$(copy_game "$WIN_GAME" "user-wav-$audio")
    make_wav "$folder/title tune.wav"
    printf 'TITLE "title tune.wav" LOOP\r\n' > "$folder/BGM.dat"
    write_settings "$folder" "BACKGROUND 2" "BGM 2"
    if [[ $audio == dummy ]]; then
        SDL_AUDIODRIVER=dummy run_windows "$folder" || fail "user WAV, dummy audio: the game failed ($(tail -n3 "$folder/run.log"))"
    else
        WINEDLLOVERRIDES=$no_audio_drivers run_windows "$folder" ||
            fail "user WAV, no audio device: the game failed ($(tail -n3 "$folder/run.log"))"
    fi
    grep -q "^frames 120" "$folder/run.log" || fail "user WAV, $audio audio: the game did not run its frames"
    [[ $(setting "$folder" BGM) == 2 ]] || fail "user WAV, $audio audio: BGM became '$(setting "$folder" BGM)'"
    echo "user WAV, $audio audio: 120 frames, BGM 2 kept"
done
echo "passed"
