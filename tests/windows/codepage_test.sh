#!/usr/bin/env bash
# Code page 932 through Windows' own tables converts every one- and two-byte
# sequence and every character of the Basic Multilingual Plane to the same
# text as the Linux build's conversion, malformed UTF-8 included, so a file
# written by either system reads the same on the other.
source "$(dirname "$0")/files_lib.sh"
need_file "$WIN_BUILD/tests/windows/hz_codec_table.exe"
need_file "$LINUX_BUILD/tests/windows/hz_codec_table"

"$LINUX_BUILD/tests/windows/hz_codec_table" > "$WORK/linux.txt"
wine_run "$WIN_BUILD/tests/windows/hz_codec_table.exe" > "$WORK/windows.txt" || fail "the Windows table program failed"
[[ $(wc -l < "$WORK/linux.txt") -gt 90000 ]] || fail "the table is short: $(wc -l < "$WORK/linux.txt") lines"
diff "$WORK/linux.txt" "$WORK/windows.txt" > "$WORK/diff.txt" || {
    head -20 "$WORK/diff.txt"
    fail "$(grep -c '^<' "$WORK/diff.txt") entries differ"
}
# The characters whose forms differ most between code page tables.
for entry in "E 301C 8160" "E FF5E 8160" "E 2212 817C" "E 2014 815C" "E 2016 8161" "E 00A2 8191" \
             "E 00A3 8192" "E 00AC 81CA" "E 2460 8740" "D 80 EFBFBD" "D 8740 E291A0"; do
    grep -qx "$entry" "$WORK/windows.txt" || fail "expected the entry $entry"
done
echo "passed"
