#!/usr/bin/env bash
# The system layer's Windows pieces under Wine: Japanese names written,
# listed (with an archive) and read, drive and network names, atomic
# replacement, the program's folders, the one-copy guard, and arguments that
# reach a started program intact. The test program has no UTF-8 manifest,
# so names reach their files through the wide system calls alone.
source "$(dirname "$0")/files_lib.sh"
need_file "$WIN_BUILD/tests/windows/hz_windows_system_tests.exe"
need_file "$WIN_BUILD/tests/windows/hz_echo_args.exe"

(cd "$WIN_BUILD/tests/windows" && wine_run ./hz_windows_system_tests.exe) > "$WORK/gtest.log" 2>&1 || {
    cat "$WORK/gtest.log"
    fail "the system layer's cases fail on Windows"
}
grep -q '^\[  PASSED  \]' "$WORK/gtest.log" || fail "no test ran: $(tail -3 "$WORK/gtest.log")"
grep -E '^\[(  PASSED  |==========)\]' "$WORK/gtest.log"
echo "passed"
