#!/usr/bin/env bash
# The system layer's Windows pieces under Wine: Japanese names written,
# listed (with an archive) and read, drive and network names, atomic
# replacement, the program's folders, the one-copy guard, and arguments that
# reach a started program intact. The test program has no UTF-8 manifest,
# so names reach their files through the wide system calls alone.
source "$(dirname "$0")/lib.sh"
for built in hz_windows_system_tests.exe hz_echo_args.exe; do
    [[ -f $WIN_BUILD/tests/windows/$built ]] || fail "$built is not built"
done

run_exe "$WIN_BUILD/tests/windows/hz_windows_system_tests.exe" 120
grep -E '^\[(  PASSED  |  FAILED  |==========)\]' "$RUN_STDOUT" || true
((RUN_CODE == 0)) || fail "the system layer's cases fail on Windows: $(cat "$RUN_STDOUT" "$RUN_STDERR" | tail -40)"
grep -q '^\[  PASSED  \]' "$RUN_STDOUT" || fail "no case ran"
echo "passed"
