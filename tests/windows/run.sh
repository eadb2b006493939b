#!/usr/bin/env bash
# Runs every tests/windows/*_test.sh against the Windows game folder
# (build-win/game, made by scripts/build windows) under Wine, in one Wine
# prefix and one X server; fails when any test fails. A test that exits 77
# is reported as skipped, as ctest does.
# Usage: tests/windows/run.sh [name-pattern]   e.g. run.sh 'folder*'
source "$(dirname "$0")/lib.sh"
pattern=${1:-*}

failed=()
passed=0
skipped=0
for test in "$ROOT"/tests/windows/${pattern}_test.sh; do
    [[ -f $test ]] || continue
    name=$(basename "$test" .sh)
    start=$(date +%s)
    code=0
    bash "$test" >"$SCRATCH/$name.log" 2>&1 || code=$?
    if ((code == 0)); then
        passed=$((passed + 1))
        echo "windows: $name passed ($(( $(date +%s) - start )) s)"
    elif ((code == 77)); then
        skipped=$((skipped + 1))
        echo "windows: $name skipped: $(tail -n1 "$SCRATCH/$name.log")"
    else
        failed+=("$name")
        echo "windows: $name FAILED (exit $code):"
        sed 's/^/    /' "$SCRATCH/$name.log"
    fi
done
((passed + skipped + ${#failed[@]} > 0)) || fail "no test matches $pattern"
if ((${#failed[@]})); then
    echo "windows: ${#failed[@]} failed: ${failed[*]}"
    exit 1
fi
echo "windows: $passed passed, $skipped skipped"
