#!/usr/bin/env bash
# hzsEditDLL.dll passes the library's own test cases when a Windows program
# loads it by file name and looks its functions up by name, and compiles
# streams to the same bytes as the Linux library.
source "$(dirname "$0")/lib.sh"
NATIVE_BUILD=$(dirname "$NATIVE_GAME")
for built in "$WIN_GAME/hzsEditDLL.dll" "$WIN_BUILD/tests/windows/hz_stagelib_conformance.exe" \
             "$WIN_BUILD/tests/windows/hz_compile_with_library.exe" "$NATIVE_GAME/libhzsEditDLL.so" \
             "$NATIVE_BUILD/tests/windows/hz_compile_with_library"; do
    [[ -f $built ]] || fail "$built is not built"
done

# The programs find the library beside them, as the tools do in the game folder.
bin=$SCRATCH/bin
mkdir "$bin"
cp "$WIN_GAME/hzsEditDLL.dll" "$WIN_BUILD"/tests/windows/{hz_stagelib_conformance,hz_compile_with_library}.exe "$bin/"
run_exe "$bin/hz_stagelib_conformance.exe" 120
grep -E '^\[(  PASSED  |  FAILED  |==========)\]' "$RUN_STDOUT" || true
((RUN_CODE == 0)) || fail "the library's cases fail on Windows: $(cat "$RUN_STDOUT" "$RUN_STDERR" | tail -30)"
grep -q '^\[  PASSED  \]' "$RUN_STDOUT" || fail "no case ran"

# The editor's projects and a picture: streams of our own making.
count=0
for source in "$NATIVE_GAME"/*.hzd "$NATIVE_GAME/resource/Cave.bmp"; do
    [[ -f $source ]] || continue
    count=$((count + 1))
    name=$(basename "$source")
    cp "$source" "$bin/source"
    "$NATIVE_BUILD/tests/windows/hz_compile_with_library" "$NATIVE_GAME/libhzsEditDLL.so" "$bin/source" \
        "$SCRATCH/linux.hzs" || fail "Linux library: $name: result $?"
    run_exe "$bin/hz_compile_with_library.exe" 60 hzsEditDLL.dll source windows.hzs
    ((RUN_CODE == 0)) || fail "Windows library: $name: result $RUN_CODE $(cat "$RUN_STDERR")"
    cmp "$SCRATCH/linux.hzs" "$bin/windows.hzs" || fail "$name compiles to other bytes on Windows"
done
((count >= 2)) || fail "found $count streams to compile"
echo "passed"
