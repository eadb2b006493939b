#!/usr/bin/env bash
# hzsEditDLL.dll passes the library's own test cases when a Windows program
# loads it by file name and looks its functions up by name, and compiles a
# chunk stream to the same bytes as the Linux library.
source "$(dirname "$0")/files_lib.sh"
need_file "$WIN_BUILD/game/hzsEditDLL.dll"
need_file "$WIN_BUILD/tests/windows/hz_stagelib_conformance.exe"
need_file "$LINUX_BUILD/game/libhzsEditDLL.so"

# The program finds the library beside it, as the tools do in the game folder.
mkdir "$WORK/bin"
cp "$WIN_BUILD/game/hzsEditDLL.dll" "$WIN_BUILD/tests/windows/hz_stagelib_conformance.exe" "$WORK/bin/"
(cd "$WORK/bin" && wine_run ./hz_stagelib_conformance.exe) > "$WORK/gtest.log" 2>&1 || {
    cat "$WORK/gtest.log"
    fail "the library's cases fail on Windows"
}
grep -q '^\[  PASSED  \]' "$WORK/gtest.log" || fail "no test ran: $(tail -3 "$WORK/gtest.log")"
grep -E '^\[(  PASSED  |==========)\]' "$WORK/gtest.log"

# Both libraries compile the same streams; the stage collections are made
# by our own stage compiler.
need_file "$WIN_BUILD/tests/windows/hz_compile_with_library.exe"
need_file "$LINUX_BUILD/tests/windows/hz_compile_with_library"
cp "$WIN_BUILD/tests/windows/hz_compile_with_library.exe" "$WORK/bin/"
count=0
for source in "$LINUX_BUILD"/game/*.hzd "$LINUX_BUILD"/game/resource/Cave.bmp; do
    [[ -e $source ]] || continue
    count=$((count + 1))
    name=$(basename "$source")
    cp "$source" "$WORK/bin/source"
    "$LINUX_BUILD/tests/windows/hz_compile_with_library" "$LINUX_BUILD/game/libhzsEditDLL.so" \
        "$WORK/bin/source" "$WORK/linux.hzs" || fail "Linux library: $name: result $?"
    (cd "$WORK/bin" && wine_run ./hz_compile_with_library.exe hzsEditDLL.dll source windows.hzs) ||
        fail "Windows library: $name: result $?"
    cmp "$WORK/linux.hzs" "$WORK/bin/windows.hzs" || fail "$name compiles to other bytes on Windows"
done
[[ $count -ge 2 ]] || fail "found $count streams to compile"
echo "passed"
