# The Windows game runs under Wine: it checks a shipped demo replay without a
# window and reports the clear as one line of JSON.
source "$(dirname "$0")/lib.sh"

game=$(copy_game_folder)
run_exe "$game/hobunz.exe" 120 --verify-replay 000.hzr
((RUN_CODE == 0)) || fail "exit code $RUN_CODE: $(cat "$RUN_STDERR")"
grep -q '^{.*"result": "clear".*}$' "$RUN_STDOUT" || fail "no verdict: $(cat "$RUN_STDOUT")"
