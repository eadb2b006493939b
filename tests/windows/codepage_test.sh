#!/usr/bin/env bash
# Code page 932 through Windows' own tables converts every one- and two-byte
# sequence and every character of the Basic Multilingual Plane to the same
# text as the Linux build's conversion, malformed UTF-8 included, so a file
# written by either system reads the same on the other.
source "$(dirname "$0")/lib.sh"
NATIVE_BUILD=$(dirname "$NATIVE_GAME")
for built in "$WIN_BUILD/tests/windows/hz_codec_table.exe" "$NATIVE_BUILD/tests/windows/hz_codec_table"; do
    [[ -f $built ]] || fail "$built is not built"
done

"$NATIVE_BUILD/tests/windows/hz_codec_table" > "$SCRATCH/linux.txt"
run_exe "$WIN_BUILD/tests/windows/hz_codec_table.exe" 120
((RUN_CODE == 0)) || fail "the Windows table program: exit code $RUN_CODE"
[[ $(wc -l < "$SCRATCH/linux.txt") -gt 90000 ]] || fail "the table is short: $(wc -l < "$SCRATCH/linux.txt") lines"
diff "$SCRATCH/linux.txt" "$RUN_STDOUT" > "$SCRATCH/diff.txt" || {
    head -20 "$SCRATCH/diff.txt"
    fail "$(grep -c '^<' "$SCRATCH/diff.txt") entries differ"
}
# The characters whose forms differ most between code page tables.
for entry in "E 301C 8160" "E FF5E 8160" "E 2212 817C" "E 2014 815C" "E 2016 8161" "E 00A2 8191" \
             "E 00A3 8192" "E 00AC 81CA" "E 2460 8740" "D 80 EFBFBD" "D 8740 E291A0"; do
    grep -qx "$entry" "$RUN_STDOUT" || fail "expected the entry $entry"
done
echo "passed"
