#!/usr/bin/env bash
# The settings file goes back and forth between the two builds: a file of
# settings, keys, records and progress (one collection named in Japanese,
# stored in code page 932) is read and written on exit by the Windows game,
# then by the Linux game, then by the Windows game again. Each keeps every
# value (PLAYTIME only grows by the run's seconds) and writes the checksum
# of what it wrote; the records surviving each next run show that each game
# accepted the other's checksum.
source "$(dirname "$0")/lib.sh"
[[ -x $NATIVE_GAME/hobunz ]] || fail "no Linux game folder: run scripts/build release first"

bits() {
    local value=$(($1 & 0xFFFFFFFF)) count=0
    while ((value)); do
        count=$((count + (value & 1)))
        value=$((value >> 1))
    done
    echo $count
}

# The sum of the bits of the records and the progress values of a file.
checksum_of() {
    local sum=0 key value
    while read -r key value; do
        case $key in
            BANANA | PLAYTIME | SLEEPTIME | SMILES | TIMEMASTER | EYEWITNESS | FEATHERIRON | GRAPECOLORED | \
                ESREVER | OUTLINE | COLDMAN | ANDBALLOON) sum=$((sum + $(bits "$value"))) ;;
            PROGRESS) sum=$((sum + $(bits "${value##* }"))) ;;
        esac
    done < <(tr -d '\r' < "$1")
    echo $sum
}

value_of() { tr -d '\r' < "$1" | sed -n "s/^$2 //p"; }

# What must stay the same: every line but the run time and the checksum.
kept_lines() { tr -d '\r' < "$1" | grep -av -e '^PLAYTIME ' -e '^CHECKSUM '; }

japanese=$(printf 'ステージ集.hzs' | iconv -f UTF-8 -t CP932)
linux=$SCRATCH/linux
cp -r "$NATIVE_GAME" "$linux"
windows=$(copy_game_folder)
for folder in "$linux" "$windows"; do
    cp "$folder/0.hzs" "$folder/ステージ集.hzs"
done
printf '%s\r\n' "BACKGROUND 2" "CHARACTER 1" "VIEWTIME 3" "FPS 60" "ESP 1" "GRAVITY 1" "HYPER 1" \
    "RECORDCLEAR 50" "RECORDMISS 10" "RECORDNUMBER 20" "BANANA 1234" "PLAYTIME 3600" "SLEEPTIME 24001" \
    "SMILES 3" "TIMEMASTER 1" "ESREVER -1" "KEY_JUMP 90" "KEY_ATTACK 88" "key_capture 67" \
    "PROGRESS \"0.hzs\" 3" "PROGRESS \"$japanese\" 7" > "$SCRATCH/start.ini"
printf 'CHECKSUM %s\r\n' "$(checksum_of "$SCRATCH/start.ini")" >> "$SCRATCH/start.ini"

# $1 the system, $2 the folder: runs the game there on a copy of $3 for a
# few frames and keeps what it wrote as $4.
run_game() {
    local system=$1 folder=$2 input=$3 output=$4
    cp "$input" "$folder/hobunz.ini"
    if [[ $system == linux ]]; then
        (cd "$folder" && HZ_EXIT_AFTER_FRAMES=20 timeout 120 ./hobunz) >"$SCRATCH/linux.log" 2>&1 ||
            fail "the Linux game failed: $(tail -n3 "$SCRATCH/linux.log")"
    else
        HZ_EXIT_AFTER_FRAMES=20 run_exe "$folder/hobunz.exe" 120
        ((RUN_CODE == 0)) || fail "the Windows game ended with $RUN_CODE: $(tail -n3 "$RUN_STDERR")"
    fi
    cp "$folder/hobunz.ini" "$output"
}

# $1 what was read, $2 what the game wrote.
check_written() {
    local read=$1 written=$2 name
    name=$(basename "$written")
    grep -aq $'\r$' "$written" || fail "$name: the lines do not end in CR LF"
    if [[ $read == "$SCRATCH/start.ini" ]]; then
        # The game writes in its own order; every line given is there.
        while IFS= read -r line; do
            grep -aqxF "$line" <(kept_lines "$written") || fail "$name: lost the line '$line'"
        done < <(kept_lines "$read" | sed 's/^key_capture/KEY_CAPTURE/')
    else
        diff <(kept_lines "$read") <(kept_lines "$written") || fail "$name: the values changed"
    fi
    local before after
    before=$(value_of "$read" PLAYTIME)
    after=$(value_of "$written" PLAYTIME)
    ((after >= before && after <= before + 120)) || fail "$name: PLAYTIME went from $before to $after"
    [[ $(value_of "$written" CHECKSUM) == $(checksum_of "$written") ]] ||
        fail "$name: CHECKSUM $(value_of "$written" CHECKSUM), its values sum to $(checksum_of "$written")"
}

run_game windows "$windows" "$SCRATCH/start.ini" "$SCRATCH/windows1.ini"
check_written "$SCRATCH/start.ini" "$SCRATCH/windows1.ini"
grep -aqF "PROGRESS \"$japanese\" 7" "$SCRATCH/windows1.ini" || fail "the Japanese collection's progress is not kept in code page 932"
run_game linux "$linux" "$SCRATCH/windows1.ini" "$SCRATCH/linux.ini"
check_written "$SCRATCH/windows1.ini" "$SCRATCH/linux.ini"
run_game windows "$windows" "$SCRATCH/linux.ini" "$SCRATCH/windows2.ini"
check_written "$SCRATCH/linux.ini" "$SCRATCH/windows2.ini"
[[ $(value_of "$SCRATCH/windows2.ini" BANANA) == 1234 ]] || fail "the records were reset"
echo "passed"
